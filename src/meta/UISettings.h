#pragma once

#include "core/ui/UIPanel.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

// The settings screen (UI::Settings): the haptics, music, sounds and graphics-quality switches,
// the aim sensitivity in nine steps, the no-ads purchase, the restore of purchases and the
// withdrawal of the advertising consent. Every change is written to the save at once, so a
// switch or a step survives the player leaving the game; opening writes it too.
//
// A switch is an object whose first child is its "on" picture and whose second child its "off"
// picture; its button flips the setting.
class UISettings : public UIPanel {
  ENG_OBJECT(UISettings, UIPanel)

 public:
  // The sensitivity steps either way of the middle.
  static constexpr int kSensitivitySteps = 4;

  eng::Ref<eng::Transform> hapticToggle;
  eng::Ref<eng::Transform> musicToggle;
  eng::Ref<eng::Transform> soundsToggle;
  eng::Ref<eng::Transform> qualityToggle;
  eng::Ref<eng::Button> noAds;
  // Shown when the no-ads product is owned.
  eng::Ref<eng::GameObject> mark;
  // The sensitivity bar, the fills either side of its middle and the value bubble (its text is
  // the first one below it).
  eng::Ref<eng::RectTransform> bar;
  eng::Ref<eng::Image> leftBar;
  eng::Ref<eng::Image> rightBar;
  eng::Ref<eng::RectTransform> bubble;
  eng::Ref<eng::Text> qualityText;

  void Show() override;
  // The close button.
  void Exit();
  void OnHaptic();
  void OnMusic();
  void OnSounds();
  void OnQuality();
  void OnSensitivityLeft();
  void OnSensitivityRight();
  // Buys the no-ads product; the mark shows once the store reports it owned.
  void OnAds();
  void OnRestore();
  void OnWithdraw();

  // The switches show the settings in force, the audio manager applies them and the save is
  // written.
  void RefreshToggles();
  // Moves the saved sensitivity by `step` within -4..4, shows it and writes the save.
  void ChangeSensitivity(int step);
  void RefreshPurchase(bool success);

  static void Reflect(eng::TypeBuilder<UISettings>& t) {
    t.Field("hapticToggle", &UISettings::hapticToggle)
        .Field("musicToggle", &UISettings::musicToggle)
        .Field("soundsToggle", &UISettings::soundsToggle)
        .Field("qualityToggle", &UISettings::qualityToggle)
        .Field("noAds", &UISettings::noAds)
        .Field("mark", &UISettings::mark)
        .Field("bar", &UISettings::bar)
        .Field("leftBar", &UISettings::leftBar)
        .Field("rightBar", &UISettings::rightBar)
        .Field("bubble", &UISettings::bubble)
        .Field("qualityText", &UISettings::qualityText)
        .Method("Exit", &UISettings::Exit)
        .Method("OnHaptic", &UISettings::OnHaptic)
        .Method("OnMusic", &UISettings::OnMusic)
        .Method("OnSounds", &UISettings::OnSounds)
        .Method("OnQuality", &UISettings::OnQuality)
        .Method("OnSensitivityLeft", &UISettings::OnSensitivityLeft)
        .Method("OnSensitivityRight", &UISettings::OnSensitivityRight)
        .Method("OnAds", &UISettings::OnAds)
        .Method("OnRestore", &UISettings::OnRestore)
        .Method("OnWithdraw", &UISettings::OnWithdraw);
  }

 private:
  // The no-ads button and mark as the publisher's premium flag says.
  void ShowOwned();
};
