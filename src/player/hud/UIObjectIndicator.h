#pragma once

#include <vector>

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "math/Vector2.h"
#include "player/ITrackable.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

// Marks each tracked objective that is off screen (the drone's gem box) with a marker at the
// screen edge, turned toward it. It follows GameEvents::onTrackableCreated and
// onTrackableDestroyed while enabled, when the remote "drone_tracking_enabled" is 1 at that
// moment. Markers are made once per tracked object, under the indicator.
class UIObjectIndicator : public eng::Behaviour {
  ENG_OBJECT(UIObjectIndicator, eng::Behaviour)

 public:
  struct TrackData {
    eng::Ref<ITrackable> trackable;
    // The marker.
    eng::Ref<eng::RectTransform> uiTracker;
  };

  // The marker, its picture on the first image under it, pointing along its own x axis.
  eng::AssetRef<eng::Template> marker;

  // A new marker showing the object's icon.
  void TrackObject(ITrackable* obj);
  // The object's marker goes away.
  void StopTracking(ITrackable* obj);
  const std::vector<TrackData>& Tracked() const { return _trackables; }

  static void Reflect(eng::TypeBuilder<UIObjectIndicator>& t) {
    t.Field("marker", &UIObjectIndicator::marker);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Places or hides the marker of `data`.
  void Place(const TrackData& data, const eng::Camera& cam) const;

  std::vector<TrackData> _trackables;
  eng::Vector2 _center;
  eng::Ref<eng::Camera> _cam;
  eng::ScopedConnection created_;
  eng::ScopedConnection destroyed_;
};
