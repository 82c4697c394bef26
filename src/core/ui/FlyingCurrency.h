#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/ui/UICurrencies.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector2.h"
#include "math/Vector3.h"

namespace eng {
class Camera;
class RectTransform;
class Template;
class Transform;
}  // namespace eng

// A reward icon flying into the currency bar. A flock of them shows a reward: they pop up where
// it was earned, fly to the currency's counter, which counts their worth as they land, and the
// last one of the last flock in flight brings the counter in line with the save (which the
// caller has already changed) and calls the flock's completion. Icons fly in scaled time; their
// appearance schedule runs unscaled.
class FlyingCurrency : public eng::Behaviour {
  ENG_OBJECT(FlyingCurrency, eng::Behaviour)

 public:
  // Called with the counter's world position when a flock completes.
  using Completion = std::function<void(eng::Vector3)>;
  // The icons of one flock still flying, shared by its icons.
  struct Flock;

  // A depth in front of the interface camera for callers that fly icons across the interface.
  static constexpr float FLY_CAM_Z_DISTANCE_UI = 27;

  // The child that is scaled and spun; the child named "visual" when not set.
  eng::Ref<eng::Transform> visual;
  eng::Ref<eng::Transform> trail;
  float flyAcceleration = 10;
  float flyCamZDistance = 30;
  float rotSpeedY = 270;
  float rotSpeedZ = 30;

  // False until the spawn pop is over.
  bool flying = false;
  float flySpeed = 0;
  eng::Vector3 targetFlyPosition;
  eng::Vector3 originalScale = eng::Vector3::one();
  // Sideways drift, drawn from -2.5..2.5 per axis when created.
  eng::Vector2 offset;
  float rotDirection = 1;
  float rotY = 0;
  float rotZ = 0;
  eng::Ref<eng::Camera> cam;
  // x, y: the counter in the camera's viewport; z: flyCamZDistance.
  eng::Vector3 viewportFlyLocation;
  std::shared_ptr<Flock> flock;
  bool last = false;
  UICurrencies::Types currency = UICurrencies::Types::Cash;
  int rewardAmount = 1;

  // Flocks in flight, for the whole process.
  static inline int activeFlocks = 0;

  // Icons in the world rectangle of `inRect`: anywhere inside its bounds with `inbounds`, else
  // around its centre. `camera` null is the interface camera (The::UICamera).
  static void Spawn(UICurrencies::Types currency, int amount, const eng::RectTransform& inRect,
                    int maxVisual, float zPos, float totalDelay, bool inbounds, float scale,
                    std::string_view layer, eng::Camera* camera, Completion onComplete);
  // Icons around the world point `screenPos` (in the camera's space), spread over `maxRng`,
  // popping to animateToScale x scale.
  static void Spawn(UICurrencies::Types currency, int amount, const eng::Vector3& screenPos,
                    eng::Camera* camera, Completion onComplete, int maxVisual, float zPos,
                    float totalDelay, float scale, std::string_view layer, float maxRng,
                    float animateToScale);
  // Icons at random points of the interface camera's view, at the template's scale, flying
  // `flightAccel` times as briskly; no completion and no sounds.
  static void Spawn(UICurrencies::Types currency, int amount, int maxVisual, float zPos,
                    float totalDelay, float flightAccel);

  static void Reset();

  static void Reflect(eng::TypeBuilder<FlyingCurrency>& t) {
    t.Field("visual", &FlyingCurrency::visual)
        .Field("trail", &FlyingCurrency::trail)
        .Field("flyAcceleration", &FlyingCurrency::flyAcceleration)
        .Field("flyCamZDistance", &FlyingCurrency::flyCamZDistance)
        .Field("rotSpeedY", &FlyingCurrency::rotSpeedY)
        .Field("rotSpeedZ", &FlyingCurrency::rotSpeedZ);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Fly(float dt);
  void Arrive();

  bool arrived_ = false;
};
