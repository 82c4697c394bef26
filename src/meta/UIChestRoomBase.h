#pragma once

#include "core/ui/UIPanel.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "input/Finger.h"
#include "math/Color.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"
#include "tween/Easing.h"
#include "tween/Tweens.h"

namespace eng {
class Camera;
}  // namespace eng

// What both chest rooms share: a 3D set (the dealer and six cases on the layer "PerspectiveUI")
// that the menu perspective camera looks at from the set's camera spot while the room is open, the
// currency bar shrunk to its cash and gems in front of the room, and taps that find a case by a ray
// through the finger.
//
// The set is authored inside the room's template but lives at the scene's root from the room's
// creation on, at its own place in the world, away from every level: under the interface canvas it
// would take the canvas's scale.
class UIChestRoomBase : public UIPanel {
  ENG_OBJECT(UIChestRoomBase, UIPanel)

 public:
  // The layer of the cases; the tap ray sees nothing else, so no level object lies in its way.
  static constexpr const char* kCaseLayer = "PerspectiveUI";
  static constexpr float kRayLength = 1048576;
  static constexpr float kBarScale = 0.6f;

  eng::Ref<eng::GameObject> room;
  // Where the perspective camera stands while the room is open.
  eng::Ref<eng::Transform> cameraSpot;

  // The menu perspective camera; null without a camera rig.
  static eng::Camera* PerspectiveCamera();
  // The camera drawing the top canvas's flying rewards: the perspective camera's first child
  // camera, else the interface camera.
  static eng::Camera* RewardCamera();
  // The first T among the parents of the collider a ray through the finger hits first; null
  // without a hit or a camera.
  template <class T>
  static T* TappedCase(const eng::Finger& finger) {
    eng::Transform* hit = TappedTransform(finger);
    return hit != nullptr ? hit->GetGameObject()->GetComponentInParent<T>() : nullptr;
  }
  // A tapped case's child "Cases" dips to 0.9 and comes back to 1 in 0.2 s.
  static void Bounce(eng::Transform& suitcase);
  // A reward part grows from nothing to its own size in 0.4 s, overshooting a little, after
  // `delay` seconds.
  static void PopIn(eng::Transform& part, float delay = 0);
  // Destroys what stands at the spot (a gun outline of an earlier gun).
  static void ClearSpot(eng::Transform* spot);
  // Tweens the alpha of anything coloured (an interface graphic, a sprite) to `alpha`, linearly,
  // in game time.
  template <class T>
  static void FadeTo(T& colored, float alpha, float seconds, float delay) {
    eng::Tweens::To([c = eng::Ref<T>(&colored)] { return c ? c->GetColor().a : 0.0f; },
                    [c = eng::Ref<T>(&colored)](float a) {
                      T* target = c.Get();
                      if (target == nullptr) return;
                      eng::Color color = target->GetColor();
                      color.a = a;
                      target->SetColor(color);
                    },
                    alpha, seconds)
        .SetDelay(delay)
        .SetEase(eng::Ease::Linear)
        .SetTarget(&colored);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

  // The set shows and the perspective camera takes the spot, hiding the main camera; the currency
  // bar shows cash and gems, shrunk, in front of the room. Once per opening.
  void EnterRoom();
  // Undoes EnterRoom: the camera goes back where it stood, the bar to its size with every counter
  // hidden. Nothing when the room was not entered.
  void LeaveRoom();
  bool InRoom() const { return _inRoom; }

 private:
  static eng::Transform* TappedTransform(const eng::Finger& finger);

  bool _inRoom = false;
  eng::Vector3 _cameraPosition;
  eng::Quaternion _cameraRotation;
};
