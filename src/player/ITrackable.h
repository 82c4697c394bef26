#pragma once

namespace eng {
class Sprite;
class Transform;
}  // namespace eng

// An objective the interface marks at the screen edge and the objectives tracker waits on.
class ITrackable {
 public:
  virtual ~ITrackable() = default;
  // Where the marker points.
  virtual eng::Transform* GetReference() = 0;
  virtual eng::Sprite* GetTrackIcon() = 0;
};
