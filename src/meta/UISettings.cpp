/*
 * Drives the settings screen from the saved settings. A switch handler flips its setting and calls
 * RefreshToggles, which redraws the switches, passes the sound and music states to the audio
 * manager and saves. Sensitivity goes through ChangeSensitivity, which also serves as a plain
 * redraw when the step is 0. The no-ads button and mark follow the premium flag and are read again
 * after a successful purchase.
 */
#include "meta/UISettings.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/GameEvents.h"
#include "core/Var.h"
#include "core/audio/AudioManager.h"
#include "core/audio/Sounds.h"
#include "core/util/Utilities.h"
#include "monetization/Purchaser.h"
#include "monetization/Purchases.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "services/QualitySettings.h"

ENG_REGISTER(UISettings)

using namespace eng;

namespace {

constexpr float kBubbleMargin = 60;
// Four steps of a quarter fill one side of the bar completely.
constexpr float kFillPerStep = 0.25f;

void ShowSwitch(const Ref<Transform>& toggle, bool on) {
  const Transform* t = toggle.Get();
  // Both pictures are needed, so a toggle with fewer than two children is left as it is.
  if (t == nullptr || t->ChildCount() < 2) return;
  t->GetChild(0)->GetGameObject()->SetActive(on);
  t->GetChild(1)->GetGameObject()->SetActive(!on);
}

// Dereferences the save without a test, so a save must be loaded before this is called.
SettingsSave& Settings() {
  return Var::save->settings;
}

// The quality switch shows the level in force, which the debug panel sets without the saved
// setting; the saved setting picks the level again at the next start.
bool QualityOn() {
  // Level 1 counts as on and every other level as off.
  return QualitySettings::GetQualityLevel() == 1;
}

}  // namespace

void UISettings::Show() {
  UIPanel::Show();
  RefreshToggles();
  Sounds::Play(&Sounds::SettingsOpen);
  Sounds::Muffle(true);
  ShowOwned();
  // A step of 0 draws the saved value without moving it.
  ChangeSensitivity(0);
  if (Text* text = qualityText.Get()) text->SetText(TelvKit::gameConfig().settings_quality_text);
}

// Lifts the muffling that Show put on, so the screen has to be closed through here for the music
// to come back.
void UISettings::Exit() {
  Hide();
  Sounds::Muffle(false);
  Sounds::Play(&Sounds::SettingsClose);
}

void UISettings::RefreshToggles() {
  if (!Var::save) return;
  ShowSwitch(hapticToggle, Settings().taptic_enabled);
  ShowSwitch(musicToggle, Var::GetMusicEnabled());
  ShowSwitch(soundsToggle, Var::GetSoundsEnabled());
  ShowSwitch(qualityToggle, QualityOn());
  if (Corvanta::AudioManager* audio = Corvanta::AudioManager::Instance.Get()) {
    audio->OnSoundStateChanged(Var::GetSoundsEnabled());
    audio->OnMusicStateChanged(Var::GetMusicEnabled());
  }
  Var::SaveGame();
}

void UISettings::OnHaptic() {
  Settings().taptic_enabled = !Settings().taptic_enabled;
  RefreshToggles();
}

void UISettings::OnMusic() {
  Settings().music_enabled = !Settings().music_enabled;
  RefreshToggles();
}

void UISettings::OnSounds() {
  Settings().sounds_enabled = !Settings().sounds_enabled;
  GameEvents::onSoundChanged.Raise(Settings().sounds_enabled);
  RefreshToggles();
}

void UISettings::OnQuality() {
  // The flip starts from the level in force, not from the saved setting. If the level is 0 while
  // the setting says true, a tap stores true and raises the level to 1, so the switch visibly
  // changes.
  Settings().quality_enabled = !QualityOn();
  QualitySettings::SetQualityLevel(Settings().quality_enabled ? 1 : 0, true);
  RefreshToggles();
}

void UISettings::OnSensitivityLeft() {
  ChangeSensitivity(-1);
  Sounds::Play(&Sounds::clickSensitivityDown);
}

void UISettings::OnSensitivityRight() {
  ChangeSensitivity(1);
  Sounds::Play(&Sounds::clickSensitivityUp);
}

void UISettings::ChangeSensitivity(int step) {
  if (!Var::save) return;
  int& setting = Settings().sensitivity_setting;
  // Taken before the clamping, so a saved value pulled back into the range counts as a change and
  // is written even when the step is 0.
  const int before = setting;
  // A save from outside may hold anything: the screen shows and keeps a value of the range.
  setting = std::clamp(setting, -kSensitivitySteps, kSensitivitySteps);
  // The second clamp works from the corrected value: a saved 9 becomes 4, and a step of -1 then
  // gives 3. Clamping only the sum would turn 8 into 4, and the tap would seem to do nothing.
  setting = std::clamp(setting + step, -kSensitivitySteps, kSensitivitySteps);
  const int v = setting;
  if (RectTransform* rect = bubble.Get()) {
    if (Text* text = rect->GetComponentInChildren<Text>(true))
      text->SetText(v > 0 ? "+" + std::to_string(v) : std::to_string(v));
    const float width = bar ? bar->Size().x : 0;
    Vector2 at = rect->AnchoredPosition();
    // The bar's width plus the margin is shared among nine positions with 0 in the middle. A width
    // of 300 gives 360 / 9 = 40 per step, so a value of -4 puts the bubble at -160.
    at.x = (width + kBubbleMargin) / (2 * kSensitivitySteps + 1) * static_cast<float>(v);
    rect->SetAnchoredPosition(at);
  }
  const float fill = static_cast<float>(std::abs(v)) * kFillPerStep;
  if (Image* left = leftBar.Get()) {
    left->SetFillAmount(fill);
    // The sign selects the side that shows; at 0 both fills are hidden.
    left->GetGameObject()->SetActive(v < 0);
  }
  if (Image* right = rightBar.Get()) {
    right->SetFillAmount(fill);
    right->GetGameObject()->SetActive(v > 0);
  }
  if (setting != before) Var::SaveGame();
}

void UISettings::OnAds() {
  Purchaser* purchaser = Purchaser::Instance();
  if (purchaser == nullptr) return;
  purchaser->BuyProduct(Purchases::NO_ADS, [self = Ref<UISettings>(this)](bool success) {
    if (UISettings* screen = self.Get()) screen->RefreshPurchase(success);
  });
}

void UISettings::RefreshPurchase(bool success) {
  // An answer that arrives when the button is no longer visible changes nothing; the next Show
  // reads the ownership anyway.
  const Button* button = noAds.Get();
  if (success && button != nullptr && button->GetGameObject()->ActiveInHierarchy()) ShowOwned();
}

void UISettings::ShowOwned() {
  // The premium flag decides here, not the purchase result, and an owner can no longer press the
  // buy button.
  const bool premium = TelvKit::isPremium();
  Utilities::SetActive(mark, premium);
  if (Button* button = noAds.Get()) button->SetInteractable(!premium);
}

void UISettings::OnRestore() {
  if (Purchaser* purchaser = Purchaser::Instance()) purchaser->RestorePurchases();
}

void UISettings::OnWithdraw() {
  TelvKit::revokeGdprConsent();
}
