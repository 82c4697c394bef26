/*
 * Offers one missing skin of a gun for a rewarded advertisement and turns the gun on its stand in
 * that skin meanwhile. Show picks the candidate, and Init then dresses the gun and arms the
 * advertisement button. The reward goes through OnSkinUnlocked to UnlockAndHide, which writes the
 * skin to the save and closes the popup, while declining just hides it. The saved index decides
 * where the next search starts, and it moves when a skin is offered, not when it is gained.
 */
#include "meta/UISkinUnlocked.h"

#include <algorithm>
#include <vector>

#include "core/Var.h"
#include "core/audio/Sounds.h"
#include "core/save/SaveCounter.h"
#include "core/util/ArrayExtensions.h"
#include "core/util/Utilities.h"
#include "engine/EnumReflection.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Serializer.h"
#include "meta/UIModelFit.h"
#include "monetization/TelvKitGameConfig.h"
#include "monetization/WatchAdButton.h"
#include "services/Device.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(UISkinUnlocked)

using namespace eng;

namespace {

constexpr float kDeclineDelay = 2;
constexpr float kCheckmarkSoundDelay = 0.3f;
constexpr float kHideDelay = 1;
constexpr float kTurnSeconds = 4;

}  // namespace

void UISkinUnlocked::Show() {
  UIPanel::Show();
  // The delayed steps of an earlier opening belong to it.
  Tweens::KillTarget(this);
  _gained = false;
  if (!Var::GetSkinConfig().HasData(_type, IsEpic())) {
    Log::Warning("Didn't find any skin data : {}", EnumReflection::NameOrNumber(_type));
    Hide();
    return;
  }
  const std::optional<int> skin = GetSkinToUnlock();
  if (!skin) {
    Log::Info("Every skin of {} is owned; nothing to offer", EnumReflection::NameOrNumber(_type));
    Hide();
    return;
  }
  // Stored before Init, because InitDefault dresses the displayed gun in this skin.
  _skinToUnlock = *skin;
  Init();
}

void UISkinUnlocked::Init() {
  InitDefault();
  if (WatchAdButton* button = watchad.Get()) {
    button->GetGameObject()->SetActive(true);
    // A popup shown again keeps its first set-up: only the countdown starts over.
    if (!button->Setup(
            kPlacement,
            [self = Ref<UISkinUnlocked>(this)] {
              if (self) self->OnSkinUnlocked();
            },
            nullptr, WatchAdButton::kRecheckSeconds))
      button->Recheck(WatchAdButton::kRecheckSeconds);
  }
  // GetSkinToUnlock stops on the offered skin without passing it, so this step makes the next
  // opening start behind it even if the offer is declined.
  SaveCounter::Add(SavedIndex(), 1);
}

void UISkinUnlocked::InitDefault() {
  Utilities::SetActive(mark, false);
  Utilities::SetActive(loseIt, false);
  GameObject* model = UIModelFit::PlaceGun(_type, weaponSpot.Get());
  _gun = model;
  if (Gun* gun = model != nullptr ? model->GetComponent<Gun>() : nullptr) {
    gun->UpdateAttachments(_type, _skinToUnlock);
    Utilities::SetLayer(model, "UI");
  }
  Var::ResizeGameObjectForUI(model, weaponSpot.Get(), 0, 2000, 0.175f, 0.125f);
  _delay.Kill();
  _delay = Tweens::DelayedCall(
               kDeclineDelay,
               [self = Ref<UISkinUnlocked>(this)] {
                 if (self) Utilities::SetActive(self->loseIt, true);
               },
               true)
               .SetTarget(this);
  if (Transform* stand = rotator.Get()) {
    // The endless turn is tied to the stand and not to the popup, so Show's kill does not reach
    // it. Left running, it would add its turn to the new one.
    Tweens::KillTarget(stand);
    TransformTweens::LocalRotate(*stand, stand->LocalEulerAngles() + Vector3(0, 360, 0),
                                 kTurnSeconds, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
  }
}

std::optional<int> UISkinUnlocked::GetSkinToUnlock() {
  const std::vector<int32_t> list = Var::GetSkinConfig().GetData(_type, IsEpic()).skins;
  if (list.empty()) return std::nullopt;
  const GunSave* record = Var::save->arsenal.GetGunData(_type);
  if (record == nullptr) return std::nullopt;
  int& index = SavedIndex();
  // The start is copied because index refers to the saved counter, which grows inside the loop.
  // With skins 3, 5, 8, index 0 and 3 owned, the first pass moves the counter to 1 and the second
  // tests place 0 + 1, skin 5. Reading the counter again would give 1 + 1 and miss it.
  const int start = index;
  for (size_t i = 0; i < list.size(); ++i) {
    const int candidate = ArrayExtensions::Wrapped(list, int64_t{start} + static_cast<int64_t>(i));
    if (std::find(record->skins.begin(), record->skins.end(), candidate) == record->skins.end())
      return candidate;
    SaveCounter::Add(index, 1);
  }
  return std::nullopt;
}

int& UISkinUnlocked::SavedIndex() {
  return Var::save->cooldowns.GetSkinUnlockIndex(_type, IsEpic());
}

void UISkinUnlocked::OnSkinUnlocked() {
  if (WatchAdButton* button = watchad.Get()) button->GetGameObject()->SetActive(false);
  UnlockAndHide();
}

void UISkinUnlocked::UnlockAndHide() {
  if (_gained) return;
  _gained = true;
  // A reward that arrives before the 2 s are over would otherwise be followed by the decline
  // button appearing beside the check mark.
  _delay.Kill();
  if (GunSave* record = Var::save->arsenal.GetGunData(_type)) {
    // The search keeps a skin from being listed twice; it becomes the worn one in either case.
    if (std::find(record->skins.begin(), record->skins.end(), _skinToUnlock) == record->skins.end())
      record->skins.push_back(_skinToUnlock);
    record->selected_skin = _skinToUnlock;
  }
  Var::SaveGame();
  Utilities::SetActive(loseIt, false);
  Utilities::SetActive(mark, true);
  Tweens::DelayedCall(
      kCheckmarkSoundDelay, [] { Sounds::Play(&Sounds::skinUnlockCheckmark); }, true)
      .SetTarget(this);
  Tweens::DelayedCall(
      kHideDelay,
      [self = Ref<UISkinUnlocked>(this)] {
        if (self) self->Hide();
      },
      true)
      .SetTarget(this);
}

void UISkinUnlocked::OnNoThanks() {
  Hide();
}

void UISkinUnlocked::PrintConfig() {
  SkinConfig config;
  // The parsed value is used right after this call, so the callback has to run before ParseJson
  // returns. On a failed parse the default-constructed configuration is printed.
  Var::ParseJson<SkinConfig>(TelvKitGameConfig().skins_config,
                             [&](bool ok, std::optional<SkinConfig> value) {
                               if (ok) config = std::move(*value);
                             });
  Device::SetClipboardText(ToJson(config).dump());
}
