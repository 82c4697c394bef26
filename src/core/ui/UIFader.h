#pragma once

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "math/Color.h"
#include "ui/Image.h"

// The full-screen overlay that covers a scene reload (UIFader::Instance). It survives scene
// loads; a second fader destroys itself when created. A fade out approaches full cover in
// unscaled time and then asks once for the scene restart; the scene change turns it into a fade
// in, which clears the overlay on the next frame.
class UIFader : public eng::Behaviour {
  ENG_OBJECT(UIFader, eng::Behaviour)

 public:
  eng::Ref<eng::Image> img;
  // The fade level; the image shows fadeColor with this alpha, clamped to 0..1.
  float alpha = 0;
  // The approach rate of a fade out.
  float fadeDamp = 1;
  eng::Color fadeColor;
  bool isFadeIn = false;
  // A fade is running.
  bool start = false;

  static inline eng::Ref<UIFader> Instance;
  // Raised once per fade out, when the overlay covers the screen: the game flow reloads the scene.
  static inline eng::Event<> onRestart;

  // A fade out that ends in the scene restart.
  void Begin();
  void FadeIn();
  void SetImageColor(const eng::Color& color);

  static void Reset();

  static void Reflect(eng::TypeBuilder<UIFader>& t) {
    t.Field("img", &UIFader::img)
        .Field("alpha", &UIFader::alpha)
        .Field("fadeDamp", &UIFader::fadeDamp)
        .Field("fadeColor", &UIFader::fadeColor)
        .Method("Begin", &UIFader::Begin)
        .Method("FadeIn", &UIFader::FadeIn);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnLevelFinishedLoading();

  eng::ScopedConnection sceneChanged_;
  bool restartRequested_ = false;
};
