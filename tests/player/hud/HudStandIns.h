#pragma once

#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "math/Vector3.h"
#include "player/GunHolder.h"
#include "player/ITrackable.h"

namespace test {

// A tracked objective, as the drone's gem box is one.
class TrackedBox : public eng::Behaviour, public ITrackable {
  ENG_OBJECT(TrackedBox, eng::Behaviour)

 public:
  eng::Transform* GetReference() override { return GetTransform(); }
  eng::Sprite* GetTrackIcon() override { return icon; }
  eng::Sprite* icon = nullptr;
};

}  // namespace test
