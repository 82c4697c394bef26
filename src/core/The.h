#pragma once

#include "engine/Ref.h"

// The scene's main objects. Declared here only: The holds handles and never converts them, so
// readers include the class they use.
class AIDirector;
class CinemaCameraController;
class Controls;
class GameResources;
class Gameplay;
class ObjectivesTracker;
class Sounds;
class UIController;
class UICurrencies;
class UIGemShop;
class UIWorldFloatingTexts;
class WorldCanvas;

namespace eng {
class Camera;
class Canvas;
}  // namespace eng

// The service locator: a handle to each of the scene's main objects, filled by that object when it
// is created. A handle reads empty once its object is destroyed, so a reader never reaches an
// object of the previous scene; every gameplay scene fills the scene entries again.
// Resources and UISounds belong to the resource registry, which survives scene loads.
class The {
 public:
  static inline eng::Ref<GameResources> Resources;
  static inline eng::Ref<Sounds> UISounds;
  static inline eng::Ref<::Controls> Controls;
  static inline eng::Ref<CinemaCameraController> Camera;
  static inline eng::Ref<AIDirector> Director;
  static inline eng::Ref<ObjectivesTracker> Tracker;
  static inline eng::Ref<UIController> UI;
  static inline eng::Ref<eng::Canvas> TopUI;
  static inline eng::Ref<UICurrencies> Currency;
  static inline eng::Ref<eng::Camera> UICamera;
  static inline eng::Ref<::WorldCanvas> WorldCanvas;
  static inline eng::Ref<::Gameplay> Gameplay;
  static inline eng::Ref<UIWorldFloatingTexts> WorldTexts;
  static inline eng::Ref<UIWorldFloatingTexts> DamageTexts;
  static inline eng::Ref<UIGemShop> Shop;

  // Empties every entry (a fresh process).
  static void Reset();
};
