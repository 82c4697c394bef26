/*
 * Builds a panel of debug controls from templates and wires them to the save, the Debugger and the
 * level restart. Awake and OnEnable both call Init, which fills the list once until Reinitialize
 * clears the flag. The public Create methods go through Make, which instantiates a template and
 * sets its label, and then attach a listener. Those listeners look up the save or the Debugger
 * when they run, not when they are built. Opening the panel can stop game time; disabling it saves
 * the game and sets time running again.
 */
#include "debug/DebugUI.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/GameResources.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/ui/UICurrencies.h"
#include "core/ui/UICurrency.h"
#include "debug/Debugger.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "services/QualitySettings.h"
#include "ui/Button.h"
#include "ui/Graphic.h"
#include "ui/TextGraphic.h"
#include "ui/Toggle.h"

ENG_REGISTER(DebugUI)

using namespace eng;

namespace {

// Registers Reset during static initialization. The comma expression exists to give the call a
// value, so that it can initialize a constant.
const bool kDebugUIReset = (ResetRegistry::Add(&DebugUI::Reset), true);

constexpr float kCashCountTime = 1;
constexpr float kCashCountDelay = 0.2f;

// Finds a part of an item by name, which ties the templates to the names used in this code. A miss
// is logged and returned as null, and the callers then skip that part while keeping the item.
Transform* Part(GameObject* item, const char* name) {
  Transform* part = item->GetTransform()->Find(name);
  if (part == nullptr) Log::Error("Debug item \"{}\" has no \"{}\"", item->Name(), name);
  return part;
}

void SetLabel(GameObject* item, const std::string& text) {
  if (Transform* label = Part(item, "Label")) {
    if (auto* t = label->GetGameObject()->GetComponent<TextGraphic>()) t->SetText(text);
  }
}

void SetColour(Transform* part, const Color& colour) {
  if (part == nullptr) return;
  if (auto* g = part->GetGameObject()->GetComponent<Graphic>()) g->SetColor(colour);
}

// The gun is made the sniper levels' gun, unlocked first when asked, and the level starts again
// with it.
void SetSniperGun(Gun::Type type, bool unlock) {
  if (!Var::save) return;
  Arsenal& arsenal = Var::save->arsenal;
  if (unlock) {
    // Unlocking needs the gun's data. Without it the function returns before selecting, so the
    // arsenal and the running level stay as they were.
    const GunData* data = The::Resources ? The::Resources->GetGunData(type) : nullptr;
    if (data == nullptr) {
      Log::Error("Debug: no gun data for gun {}", static_cast<int>(type));
      return;
    }
    arsenal.UnlockGun(type, *data);
  }
  arsenal.SelectGunForCategory(Gun::Category::Sniper, type);
  Gameplay::Restart();
}

// Runs the change only while there is a save to change.
template <class F>
std::function<void()> OnSave(F change) {
  // The save is tested at each click, so a button built before a save was loaded starts working
  // once there is one.
  return [change] {
    if (Var::save) change(*Var::save);
  };
}

}  // namespace

void DebugUI::Reset() {
  forceOn = false;
}

void DebugUI::Awake() {
  Init();
}

void DebugUI::OnEnable() {
  // Does nothing if Awake has already filled the list; after Reinitialize this call is what builds
  // it again.
  Init();
  if (pauseWhileOpen) Time::timeScale = 0;
  forceOn = true;
  // The flag was raised just above, so it must be taken back here or it would stay set after the
  // panel is gone.
  if (Config().debug_fully_disabled == 1) {
    forceOn = false;
    GetGameObject()->SetActive(false);
    Destroy(GetGameObject());
  }
}

void DebugUI::OnDisable() {
  // Some controls, such as the Blood toggle, change just the save in memory; this call writes
  // those changes out.
  Var::SaveGame();
  if (pauseWhileOpen) Time::timeScale = 1;
}

void DebugUI::Close() {
  forceOn = false;
  GetGameObject()->SetActive(false);
  const UICurrencies* bar = The::Currency.Get();
  // The panel may have changed the cash, so the currency display is asked to count to it as the
  // panel closes. Either the bar or its cash entry may be missing, in which case nothing is
  // updated.
  if (UICurrency* cash = bar != nullptr ? bar->GetCurrency(UICurrencies::Types::Cash) : nullptr)
    cash->UpdateCurrency(kCashCountTime, kCashCountDelay);
}

void DebugUI::Reinitialize() {
  // Clearing the flag lets the next Init build a fresh list, with labels read from the current
  // save.
  initialized = false;
  if (Transform* list = itemList.Get()) {
    // Destroyed objects stay in the hierarchy until the end of the frame, so counting upwards does
    // not skip any child.
    for (int i = 0; i < list->ChildCount(); ++i)
      Destroy(list->GetChild(i)->GetGameObject());
  }
  GetGameObject()->SetActive(false);
}

std::string DebugUI::GetQualityString() {
  return "Quality: " + QualitySettings::CurrentName();
}

// The panel's own reference wins; the shared instance is the fallback. The result can be null, so
// callers must check it.
Debugger* DebugUI::GetDebugger() const {
  if (Debugger* own = debuger.Get()) return own;
  return Debugger::Instance.Get();
}

void DebugUI::Init() {
  if (initialized) return;
  // Set before building, so the list is not filled twice when Awake and OnEnable both run.
  initialized = true;
  // Turns a Debugger method into a click handler. The Debugger is looked up at click time, and a
  // click without one does nothing.
  const auto debugger = [this](void (Debugger::*action)()) {
    return [this, action] {
      if (Debugger* d = GetDebugger()) (d->*action)();
    };
  };
  // This pointer serves the labels and the toggle's starting state while the list is built. The
  // handlers do not capture it and read Var::save afresh. Without a save, level and world show as
  // 0 and Blood starts off.
  const SaveData* save = Var::save ? &*Var::save : nullptr;
  const int level = save != nullptr ? save->level : 0;
  const int world = save != nullptr ? save->world.current_world : 0;

  CreateLeftRightButton(fmt::format("Level {}", level), Color::green(),
                        debugger(&Debugger::Previous), debugger(&Debugger::Next), nullptr);
  CreateButton("Quick restart", Color::red(), [] { Gameplay::Restart(); });
  CreateButton(fmt::format("World {} ->", world), Color::yellow(), debugger(&Debugger::NextWorld));
  CreateButton("Give Money (100)", Color::green(), OnSave([](SaveData& s) { s.AddCash(100); }));
  CreateButton("Give Money (50000)", Color::green(), OnSave([](SaveData& s) { s.AddCash(50000); }));
  CreateButton("Give Gems (10)", Color::magenta(), OnSave([](SaveData& s) { s.AddGems(10); }));
  CreateButton("Give Gems (100)", Color::magenta(), OnSave([](SaveData& s) { s.AddGems(100); }));
  CreateButton("Set Bazooka", Color::white(), [] { SetSniperGun(Gun::Type::Bazooka, true); });
  CreateButton("Set Bazooka 3", Color::white(), [] { SetSniperGun(Gun::Type::Panzerfaust, true); });
  // Passes false, so the gun is selected without being unlocked first, unlike the two launchers
  // above.
  CreateButton("Set AWP", Color::white(), [] { SetSniperGun(Gun::Type::AWP, false); });
  CreateButton("Unlock Guns", Color::white(), debugger(&Debugger::UnlockGuns));
  CreateButton("Unlock Skins", Color::white(), debugger(&Debugger::UnlockSkins));
  CreateButton("Set keys to 2", Color::white(), OnSave([](SaveData& s) {
                 s.keys = 2;
                 // Saves straight away, without waiting for the panel to be disabled.
                 Var::SaveGame();
               }));
  CreateButton("Set phone cooldown 0", Color::magenta(), OnSave([](SaveData& s) {
                 s.cooldowns.phone_cooldown = 0;
                 // The restart follows the change, so the level starts again with the new value
                 // already in the save.
                 Gameplay::Restart();
               }));
  CreateButton("Enter Epic Chest Room", Color::magenta(), OnSave([](SaveData& s) {
                 s.phones = 1;
                 Gameplay::Restart();
               }));
  CreateButton("Unlock Next Gun", Color::white(), debugger(&Debugger::UnlockNextGun));
  CreateToggle("Blood", save != nullptr && save->settings.blood_enabled, [](bool on) {
    if (Var::save) Var::save->settings.blood_enabled = on;
  });
  CreateInlinePanel();
  CreateLeftRightButton(
      GetQualityString(), Color::cyan(), [this] { _quality = 0; }, [this] { _quality = 1; },
      [this](GameObject* item) {
        QualitySettings::SetQualityLevel(_quality);
        SetLabel(item, GetQualityString());
      });
}

// Common first step of the item makers. A missing template is logged and gives null, so one absent
// prefab costs its own items and not the rest of the panel.
GameObject* DebugUI::Make(const Ref<GameObject>& prefab, const char* what, Transform* parent,
                          const std::string& text) {
  GameObject* original = prefab.Get();
  if (original == nullptr) {
    Log::Error("The debug panel has no {} template: \"{}\" left out", what, text);
    return nullptr;
  }
  GameObject* item = Instantiate(original, parent);
  // Switched on explicitly, since the template may be kept inactive.
  item->SetActive(true);
  // Empty text skips the label lookup; the inline panel relies on this to avoid an error about a
  // missing "Label".
  if (!text.empty()) SetLabel(item, text);
  return item;
}

GameObject* DebugUI::CreateButton(const std::string& text, const Color& colour,
                                  std::function<void()> onClick) {
  GameObject* item = Make(buttonPrefab, "button", itemList.Get(), text);
  if (item == nullptr) return nullptr;
  SetColour(Part(item, "Background"), colour);
  if (auto* button = item->GetComponentInChildren<Button>(true)) {
    button->OnClick().AddListener(this, [onClick = std::move(onClick)] {
      // An empty std::function would throw when called, so a button may be created without an
      // action.
      if (onClick) onClick();
    });
  }
  return item;
}

GameObject* DebugUI::MakeLeftRight(const Ref<GameObject>& prefab, const char* what,
                                   const std::string& text, const Color& colour,
                                   std::function<void()> onClickLeft,
                                   std::function<void()> onClickRight,
                                   std::function<void(GameObject*)> onBothButtons) {
  GameObject* item = Make(prefab, what, itemList.Get(), text);
  if (item == nullptr) return nullptr;
  // The handlers hold this reference instead of a raw pointer, because an action may lead to the
  // item being destroyed before onBothButtons runs.
  const Ref<GameObject> self(item);
  const auto side = [&](const char* name, std::function<void()> action) {
    Transform* part = Part(item, name);
    SetColour(part, colour);
    Button* button = part != nullptr ? part->GetGameObject()->GetComponent<Button>() : nullptr;
    // A side without a button is left unwired; the other side still works.
    if (button == nullptr) return;
    // The action is moved, as it belongs to one side, while onBothButtons is copied because both
    // sides need it. The action must run first: the quality control sets its value there and reads
    // it in the shared callback.
    button->OnClick().AddListener(this, [self, action = std::move(action), onBothButtons] {
      if (action) action();
      if (GameObject* o = self.Get(); o != nullptr && onBothButtons) onBothButtons(o);
    });
  };
  side("Left", std::move(onClickLeft));
  side("Right", std::move(onClickRight));
  return item;
}

GameObject* DebugUI::CreateLeftRightButton(const std::string& text, const Color& colour,
                                           std::function<void()> onClickLeft,
                                           std::function<void()> onClickRight,
                                           std::function<void(GameObject*)> onBothButtons) {
  return MakeLeftRight(leftRightButtonPrefab, "left/right button", text, colour,
                       std::move(onClickLeft), std::move(onClickRight), std::move(onBothButtons));
}

// Wired exactly like CreateLeftRightButton; just the template differs, so any repeating while held
// has to come from the prefab.
GameObject* DebugUI::CreateLeftRightRetriggerButton(
    const std::string& text, const Color& colour, std::function<void()> onClickLeft,
    std::function<void()> onClickRight, std::function<void(GameObject*)> onBothButtons) {
  return MakeLeftRight(leftRightRetriggerButtonPrefab, "repeating left/right button", text, colour,
                       std::move(onClickLeft), std::move(onClickRight), std::move(onBothButtons));
}

GameObject* DebugUI::CreateToggle(const std::string& text, bool isOn,
                                  std::function<void(bool)> onChanged) {
  return CreateInlineToggle(itemList.Get(), text, isOn, std::move(onChanged));
}

GameObject* DebugUI::CreateInlineToggle(Transform* parent, const std::string& text, bool isOn,
                                        std::function<void(bool)> onChanged) {
  GameObject* item = Make(togglePrefab, "toggle", parent, text);
  if (item == nullptr) return nullptr;
  SetColour(Part(item, "Label"), Color::white());
  if (auto* toggle = item->GetComponentInChildren<Toggle>(true)) {
    // Set without notifying, so building the panel does not count as a change by the user.
    toggle->SetIsOnWithoutNotify(isOn);
    toggle->OnValueChanged().AddListener(this, [onChanged = std::move(onChanged)](bool on) {
      if (onChanged) onChanged(on);
    });
  }
  return item;
}

GameObject* DebugUI::CreateInlinePanel() {
  // No text is passed, so the panel keeps whatever its template contains.
  return Make(inlinePanelPrefab, "inline panel", itemList.Get(), std::string());
}

GameObject* DebugUI::MakeSlider(const std::string& text, float start, float min, float max,
                                bool wholeNumbers, std::function<void(Slider*)> onChanged) {
  GameObject* item = Make(sliderPrefab, "slider", itemList.Get(), text);
  if (item == nullptr) return nullptr;
  auto* slider = item->GetComponentInChildren<Slider>(true);
  if (slider == nullptr) {
    Log::Error("Debug slider \"{}\" has no slider", text);
    // The item is returned even so, labelled but with no listener, so a non-null result does not
    // prove that the slider works.
    return item;
  }
  Transform* valuePart = Part(item, "Value");
  // The value text is optional: without it the slider still reports its changes and show does
  // nothing.
  const Ref<TextGraphic> value(
      valuePart != nullptr ? valuePart->GetGameObject()->GetComponent<TextGraphic>() : nullptr);
  const auto show = [value](float v) {
    if (TextGraphic* t = value.Get()) t->SetText(fmt::format("{:.2f}", v));
  };
  slider->SetWholeNumbers(wholeNumbers);
  slider->SetMinValue(min);
  slider->SetMaxValue(max);
  // The number mode and the range are set before the start value, so that it is applied under this
  // slider's limits and not the template's.
  slider->SetValueWithoutNotify(start);
  // Shows the value read back from the slider, not start, so the text matches what the slider
  // holds. Two decimals are printed: 0.256 appears as "0.26" and a whole 3 as "3.00".
  show(slider->Value());
  slider->OnValueChanged().AddListener(
      this, [show, slider = Ref<Slider>(slider), onChanged = std::move(onChanged)](float v) {
        show(v);
        // The text is updated before the callback, and the slider is looked up again through its
        // reference in case it is gone.
        if (Slider* s = slider.Get(); s != nullptr && onChanged) onChanged(s);
      });
  return item;
}

GameObject* DebugUI::CreateSlider(const std::string& text, float start, float min, float max,
                                  std::function<void(float)> onChanged) {
  // Adapts a callback that takes a value to the slider callback MakeSlider expects; whole numbers
  // are off.
  return MakeSlider(text, start, min, max, false, [onChanged = std::move(onChanged)](Slider* s) {
    if (onChanged) onChanged(s->Value());
  });
}

GameObject* DebugUI::CreateSlider(const std::string& text, int start, int min, int max,
                                  std::function<void(int)> onChanged,
                                  std::function<void(Slider*)> onSlider) {
  return MakeSlider(text, static_cast<float>(start), static_cast<float>(min),
                    static_cast<float>(max), true,
                    [onChanged = std::move(onChanged), onSlider = std::move(onSlider)](Slider* s) {
                      // Rounded rather than cut, so a float such as 2.9999 becomes 3 and not 2.
                      // The value callback runs before onSlider, which receives the slider itself.
                      if (onChanged) onChanged(static_cast<int>(std::lround(s->Value())));
                      if (onSlider) onSlider(s);
                    });
}
