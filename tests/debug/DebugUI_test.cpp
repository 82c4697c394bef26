// The debug panel of the shipped gameplay scene, reached as a developer reaches it: the remote
// switch or the scene's debugger shows the gameplay screen's debug button, a finger opens the
// panel, and every item is worked by a finger where the screen shows it.
#include "debug/DebugUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameResources.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/ui/UICurrencies.h"
#include "core/ui/UICurrency.h"
#include "debug/Debugger.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/LogCapture.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayScene.h"
#include "player/Player.h"
#include "player/UIGameplay.h"
#include "services/QualitySettings.h"
#include "ui/Button.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"
#include "ui/TextGraphic.h"
#include "ui/Toggle.h"
#include "world/AIDirector.h"

namespace {

using eng::GameObject;
using eng::Transform;

// Each test starts with `ToTheLobby`. `screen` and `gameplay` belong to the running scene, so
// whatever reloads it must be followed by `WaitForLobby`, which fetches them again; `TapAndReload`
// does both. The panel itself is looked up afresh on each use.
class DebugUITest : public test::PlayScene {
 protected:
  // The lobby of the shipped scene under the remote game settings, at a level past every
  // pre-level popup, with the AWP for the sniper levels. `debuggerOn` turns the scene debugger's
  // own switch on before the lobby.
  void ToTheLobby(const eng::Json& remote = {{"debug_enabled", 1}}, bool debuggerOn = false) {
    UseRemote(remote);
    StartGame();
    // The save is edited after the start and before the scene loads, so the scene comes up with
    // these values.
    Var::save->level = 6;
    Var::save->world.current_world_index = 0;
    Var::save->keys = 0;
    Var::save->phones = 0;
    Var::save->arsenal.SelectGunForCategory(Gun::Category::Sniper, Gun::Type::AWP);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
    StepFrames(1);
    if (debuggerOn) {
      ASSERT_NE(Debugger::Instance.Get(), nullptr) << "the scene has its debugger";
      Debugger::Instance->debugEnabled = true;
    }
    // No earlier controller has to be ruled out, so the first one to reach the lobby will do.
    WaitForLobby(0);
  }

  // The running scene's gameplay controller by its instance id (0 for none): a new scene's may
  // take the freed place of the old one's.
  static uint64_t GameplayId() {
    const Gameplay* g = The::Gameplay.Get();
    return g != nullptr ? g->InstanceId() : 0;
  }

  // Steps until the gameplay screen of a scene other than the one whose controller is
  // `previous` has run its popups.
  void WaitForLobby(uint64_t previous) {
    // Gives up after 200 frames, so a scene that never gets there fails the assertion below and
    // does not hang the run.
    for (int i = 0; i < 200 && !InLobby(previous); ++i)
      StepFrames(1);
    ASSERT_TRUE(InLobby(previous));
    // These pointers are replaced on each wait because the old scene's objects went with it.
    gameplay = The::Gameplay.Get();
    screen = The::UI->GetPanel<UIGameplay>(UI::Gameplay);
  }

  static bool InLobby(uint64_t previous) {
    const Gameplay* now = The::Gameplay.Get();
    // While a scene loads, the controller or the UI may be absent or still the old one, and each
    // counts as not there yet.
    if (now == nullptr || now->InstanceId() == previous || The::UI.Get() == nullptr) return false;
    const auto* panel = The::UI->GetPanel<UIGameplay>(UI::Gameplay);
    return panel != nullptr && panel->Step() == UIGameplay::UIDisplayOrder::Gameplay;
  }

  // A new process on a new installation: no saved game.
  void FreshProcess() {
    // The stored preferences are wiped as well, or the save of the previous case would be loaded
    // by the next one.
    NewProcess();
    eng::Prefs::DeleteAll();
  }

  // The search includes inactive objects because a closed panel is one. It gives null once the
  // panel has been destroyed.
  static DebugUI* Panel() { return GameObject::FindObjectOfType<DebugUI>(true); }
  static bool PanelOpen() {
    const DebugUI* panel = Panel();
    return panel != nullptr && panel->GetGameObject()->ActiveInHierarchy();
  }
  // Needs a loaded gameplay screen, so call it after `WaitForLobby`. Being active in the hierarchy
  // also covers a parent that is switched off.
  static bool DebugButtonShown() {
    const auto* panel = The::UI->GetPanel<UIGameplay>(UI::Gameplay);
    return panel->debugBtn.Get() != nullptr &&
           panel->debugBtn->GetGameObject()->ActiveInHierarchy();
  }

  // The element must have a `RectTransform`; its centre is where the finger goes.
  static eng::Vector2 OnScreen(const Transform* at) {
    return at->GetGameObject()->GetComponent<eng::RectTransform>()->ScreenRect().Center();
  }

  // A finger down and up where the screen shows the element.
  void Tap(const Transform* at) {
    ASSERT_NE(at, nullptr);
    Press(OnScreen(at));
    // The press gets a frame of its own before the lift, and two more frames let the tap's effects
    // settle before the test looks.
    StepFrames(1);
    Lift();
    StepFrames(2);
  }

  void OpenByTap() {
    ASSERT_TRUE(DebugButtonShown());
    Tap(screen->debugBtn->GetTransform());
    ASSERT_TRUE(PanelOpen()) << "the debug button opens the panel";
  }

  void CloseByTap() { Tap(Panel()->GetTransform()->Find("Close")); }

  // An item without a label child gives empty text, which is how the inline row appears in the
  // expected list.
  static std::string LabelOf(const GameObject* item) {
    const Transform* label = item->GetTransform()->Find("Label");
    return label != nullptr ? label->GetGameObject()->GetComponent<eng::TextGraphic>()->GetText()
                            : std::string();
  }

  // The panel's items, in their order.
  static std::vector<GameObject*> Items() {
    std::vector<GameObject*> items;
    const Transform* list = Panel()->itemList.Get();
    for (int i = 0; i < list->ChildCount(); ++i) {
      GameObject* item = list->GetChild(i)->GetGameObject();
      // A destroyed item hangs in the list until the frame ends and must not be counted or tapped.
      if (!item->IsDestroyPending()) items.push_back(item);
    }
    return items;
  }

  // Labels carry state, such as the level number, so look an item up by the text it shows now. A
  // missing label fails the test and returns null, which callers check before use.
  static GameObject* Item(const std::string& label) {
    for (GameObject* item : Items()) {
      if (LabelOf(item) == label) return item;
    }
    ADD_FAILURE() << "no item \"" << label << "\"";
    return nullptr;
  }

  // Taps the item's button ("Background" for a button, "Left" or "Right" for a left/right item,
  // the item itself for a toggle).
  void TapItem(const std::string& label, const char* part = "Background") {
    GameObject* item = Item(label);
    ASSERT_NE(item, nullptr);
    // A null part taps the centre of the item itself.
    Tap(part != nullptr ? item->GetTransform()->Find(part) : item->GetTransform());
  }

  // Taps an item that reloads the scene, and waits for the new scene's lobby.
  void TapAndReload(const std::string& label, const char* part = "Background") {
    // Taken before the tap, since the tap may already replace the controller.
    const uint64_t before = GameplayId();
    TapItem(label, part);
    WaitForLobby(before);
  }

  // Gives `None` both without a player and for a player with empty hands.
  Gun::Type HeldGun() const {
    const Player* held = The::Director->GetPlayer();
    return held != nullptr && held->CurrentGun() != nullptr ? held->CurrentGun()->GetData()->type
                                                            : Gun::Type::None;
  }

  UIGameplay* screen = nullptr;
};

// One combination of remote settings and debugger switch, with whether the debug button should
// then show.
struct Gating {
  const char* name;
  eng::Json remote;
  bool debuggerOn;
  bool shown;
};

TEST_F(DebugUITest, TheDebugButtonShowsOnlyWhereTheConfigurationOrTheDebuggerAllows) {
  // `debug_enabled` counts at 1 and not at 2, while `debug_fully_disabled` hides the button at 1
  // and at 2 alike and outweighs the scene debugger.
  const std::vector<Gating> cases = {
      {"built-in configuration", eng::Json::object(), false, false},
      {"remote switch on", {{"debug_enabled", 1}}, false, true},
      {"remote switch at another value", {{"debug_enabled", 2}}, false, false},
      {"scene debugger on", eng::Json::object(), true, true},
      {"remote switch on, fully disabled",
       {{"debug_enabled", 1}, {"debug_fully_disabled", 1}},
       false,
       false},
      {"debugger on, fully disabled at 2", {{"debug_fully_disabled", 2}}, true, false},
  };
  for (const Gating& c : cases) {
    SCOPED_TRACE(c.name);
    // A new process for each case keeps the settings and the save of one from reaching the next.
    FreshProcess();
    ToTheLobby(c.remote, c.debuggerOn);
    EXPECT_EQ(DebugButtonShown(), c.shown);
    EXPECT_FALSE(PanelOpen()) << "the panel waits for the button";
  }
}

TEST_F(DebugUITest, TheButtonOpensTheListWhichStopsTimeUntilClosed) {
  ToTheLobby();
  // A scale other than 1 lets the close show which value it puts back.
  Gameplay::SetTimeScale(0.5f);
  OpenByTap();
  EXPECT_EQ(eng::Time::timeScale, 0) << "game time stands still while the panel is open";
  EXPECT_TRUE(DebugUI::forceOn);

  // An expected item: its label, its colour, and the child that bears the colour, null where no
  // colour is checked.
  struct Row {
    std::string label;
    eng::Color colour;
    const char* coloured;
  };
  // The level and world labels follow from the save that `ToTheLobby` prepares, level 6 and world
  // index 0. The quality name is read at run time because it depends on the current setting.
  const std::vector<Row> rows = {
      {"Level 6", eng::Color::green(), "Right"},
      {"Quick restart", eng::Color::red(), "Background"},
      {"World 1 ->", eng::Color::yellow(), "Background"},
      {"Give Money (100)", eng::Color::green(), "Background"},
      {"Give Money (50000)", eng::Color::green(), "Background"},
      {"Give Gems (10)", eng::Color::magenta(), "Background"},
      {"Give Gems (100)", eng::Color::magenta(), "Background"},
      {"Set Bazooka", eng::Color::white(), "Background"},
      {"Set Bazooka 3", eng::Color::white(), "Background"},
      {"Set AWP", eng::Color::white(), "Background"},
      {"Unlock Guns", eng::Color::white(), "Background"},
      {"Unlock Skins", eng::Color::white(), "Background"},
      {"Set keys to 2", eng::Color::white(), "Background"},
      {"Set phone cooldown 0", eng::Color::magenta(), "Background"},
      {"Enter Epic Chest Room", eng::Color::magenta(), "Background"},
      {"Unlock Next Gun", eng::Color::white(), "Background"},
      {"Blood", eng::Color::white(), "Label"},
      {"", eng::Color::white(), nullptr},
      {"Quality: " + eng::QualitySettings::CurrentName(), eng::Color::cyan(), "Left"},
  };
  const std::vector<GameObject*> items = Items();
  ASSERT_EQ(items.size(), rows.size());
  // Starts higher than any screen edge, so the first item passes.
  float above = 1e9f;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].label);
    EXPECT_EQ(LabelOf(items[i]), rows[i].label);
    if (rows[i].coloured != nullptr) {
      const Transform* part = items[i]->GetTransform()->Find(rows[i].coloured);
      ASSERT_NE(part, nullptr);
      EXPECT_TRUE(eng::Color::Approximately(
          part->GetGameObject()->GetComponent<eng::Graphic>()->GetColor(), rows[i].colour));
    }
    // A list top down, every item on the screen and none over another.
    const auto corners = items[i]->GetComponent<eng::RectTransform>()->WorldCorners();
    // Corner 1 is the top left and corner 0 the bottom left, so each item's top must not be above
    // the bottom of the one before.
    EXPECT_LE(corners[1].y, above);
    above = corners[0].y;
    const eng::Vector2 at = OnScreen(items[i]->GetTransform());
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, static_cast<float>(eng::Screen::Height()));
  }

  CloseByTap();
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(DebugUI::forceOn);
  EXPECT_EQ(eng::Time::timeScale, 1) << "closing restores 1, not the scale from before";
  OpenByTap();
  // Building again on the second opening would double the list.
  EXPECT_EQ(Items().size(), rows.size()) << "the items are built once per panel";
}

TEST_F(DebugUITest, TheRemoteSwitchRemovesThePanelForGood) {
  ToTheLobby({{"debug_enabled", 1}, {"debug_fully_disabled", 1}});
  EXPECT_FALSE(DebugButtonShown());
  // Whatever opens it: the panel goes at its first opening, time runs on and nothing reopens it.
  DebugUI* panel = Panel();
  ASSERT_NE(panel, nullptr);
  // Activated directly because the button is hidden. The panel has to remove itself here without
  // stopping time or setting `forceOn`.
  panel->GetGameObject()->SetActive(true);
  EXPECT_FALSE(DebugUI::forceOn);
  EXPECT_EQ(eng::Time::timeScale, 1);
  StepFrames(1);
  EXPECT_EQ(Panel(), nullptr);
  // Invokes the hidden button's handler, which must cope with a panel that no longer exists.
  screen->debugBtn->OnClick().Invoke();
  StepFrames(1);
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(DebugUITest, AQuickRestartReopensThePanelUntilItIsClosed) {
  ToTheLobby();
  OpenByTap();
  const uint64_t first = GameplayId();
  // `forceOn` is static and outlives the scene, which is how the next gameplay screen knows to
  // open its panel.
  TapAndReload("Quick restart");
  EXPECT_NE(GameplayId(), first);
  EXPECT_TRUE(PanelOpen()) << "the new scene's screen opens the panel again";
  EXPECT_EQ(eng::Time::timeScale, 0);
  EXPECT_EQ(Items().size(), 19u);

  CloseByTap();
  const uint64_t before = GameplayId();
  // The same reload after a close: `forceOn` is down, so the new scene leaves the panel shut and
  // time running.
  Gameplay::Restart();
  WaitForLobby(before);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(eng::Time::timeScale, 1);
}

TEST_F(DebugUITest, APanelLeftOpenStaysShutWhereTheNextSceneHidesTheButton) {
  // Opened through the scene debugger's switch, which the reloaded scene has off again.
  ToTheLobby(eng::Json::object(), true);
  OpenByTap();
  // The reload waits on the gameplay screen's own step, so it works whether or not the panel comes
  // back.
  TapAndReload("Quick restart");
  EXPECT_FALSE(DebugButtonShown());
  EXPECT_FALSE(PanelOpen());
  EXPECT_TRUE(DebugUI::forceOn) << "only a close ends it";
  // The flag alone does not stop time; an open panel does.
  EXPECT_EQ(eng::Time::timeScale, 1);
}

TEST_F(DebugUITest, GrantedCashShowsOnceThePanelCloses) {
  ToTheLobby();
  UICurrency* cash = The::Currency->GetCurrency(UICurrencies::Types::Cash);
  ASSERT_NE(cash, nullptr);
  ASSERT_TRUE(cash->GetGameObject()->ActiveInHierarchy()) << "the lobby shows the cash";
  const int before = Var::save->cash;
  const std::string shown = cash->value->GetText();
  OpenByTap();
  TapItem("Give Money (100)");
  EXPECT_EQ(Var::save->cash, before + 100);
  // Two seconds is longer than the wait and the count take together below, so a count running
  // behind the panel would show.
  StepSeconds(2);
  EXPECT_EQ(cash->value->GetText(), shown) << "nothing counts while the panel is open";

  CloseByTap();
  StepSeconds(0.15);
  EXPECT_EQ(cash->value->GetText(), shown) << "the count waits 0.2 s";
  // 1.35 s after the close the 0.2 s wait is over and the count has reached its end.
  StepSeconds(1.2);
  EXPECT_EQ(cash->value->GetText(), std::to_string(before + 100));
}

// Adds the flag as 0 or 1, giving the number of unlocked guns in the save.
int Unlocked(const SaveData& save) {
  int n = 0;
  for (const GunSave& gun : save.arsenal.guns)
    n += gun.unlocked;
  return n;
}

// Adds up the skin entries of all guns, so a single new skin raises the total.
int Skins(const SaveData& save) {
  size_t n = 0;
  for (const GunSave& gun : save.arsenal.guns)
    n += gun.skins.size();
  return static_cast<int>(n);
}

// One item to tap and what it must do to the save. `part` is the child that takes the finger, and
// `reloads` tells whether the tap brings a new scene to wait for.
struct Effect {
  const char* label;
  const char* part;
  bool reloads;
  // Checked on the save read back from the disk once the panel is closed.
  std::function<bool(const SaveData& before, const SaveData& after)> holds;
};

TEST_F(DebugUITest, EachItemChangesTheSavedGameWhichIsWrittenByTheClose) {
  // Amounts are compared with the save from before the tap, while items that set a fixed value,
  // such as keys or the phone cooldown, are checked against that value.
  const std::vector<Effect> cases = {
      {"Level 6", "Right", true,
       [](const SaveData& b, const SaveData& a) { return a.level == b.level + 1; }},
      {"World 1 ->", "Background", true,
       [](const SaveData&, const SaveData& a) {
         return a.world.current_world == 2 && a.world.current_world_index == 0;
       }},
      {"Give Money (100)", "Background", false,
       [](const SaveData& b, const SaveData& a) { return a.cash == b.cash + 100; }},
      {"Give Money (50000)", "Background", false,
       [](const SaveData& b, const SaveData& a) { return a.cash == b.cash + 50000; }},
      {"Give Gems (10)", "Background", false,
       [](const SaveData& b, const SaveData& a) { return a.gems == b.gems + 10; }},
      {"Give Gems (100)", "Background", false,
       [](const SaveData& b, const SaveData& a) { return a.gems == b.gems + 100; }},
      {"Unlock Guns", "Background", false,
       [](const SaveData&, const SaveData& a) {
         // The player's guns, not the enemies'.
         for (const auto& data : The::Resources->guns) {
           if (static_cast<int>(data->type) > 1000 && !a.arsenal.IsUnlocked(data->type))
             return false;
         }
         return true;
       }},
      {"Unlock Skins", "Background", false,
       [](const SaveData& b, const SaveData& a) { return Skins(a) > Skins(b); }},
      {"Unlock Next Gun", "Background", false,
       [](const SaveData& b, const SaveData& a) { return Unlocked(a) == Unlocked(b) + 1; }},
      {"Set keys to 2", "Background", false,
       [](const SaveData&, const SaveData& a) { return a.keys == 2; }},
      {"Set phone cooldown 0", "Background", true,
       [](const SaveData&, const SaveData& a) { return a.cooldowns.phone_cooldown == 0; }},
  };
  for (const Effect& c : cases) {
    SCOPED_TRACE(c.label);
    FreshProcess();
    ToTheLobby();
    // A copy, since the tap changes the live save in place.
    const SaveData before = *Var::save;
    OpenByTap();
    if (c.reloads) {
      TapAndReload(c.label, c.part);
      // The new scene has reopened the panel, so both branches can go on to the same close.
      ASSERT_TRUE(PanelOpen());
    } else {
      TapItem(c.label, c.part);
    }
    CloseByTap();
    // Reads the save back through `Load` and not from `Var::save`, which would pass even if
    // nothing had been written.
    EXPECT_TRUE(c.holds(before, SaveData::Load()));
  }
}

TEST_F(DebugUITest, TheLevelItemStepsForwardAndBackAndTheNewSceneShowsWhere) {
  ToTheLobby();
  OpenByTap();
  TapAndReload("Level 6", "Right");
  EXPECT_EQ(Var::save->level, 7);
  ASSERT_TRUE(PanelOpen());
  // The reloaded panel now says level 7, so the item has to be found under that name.
  TapAndReload("Level 7", "Left");
  EXPECT_EQ(Var::save->level, 6) << "the snapshot of level 6 is the save again";
  ASSERT_TRUE(PanelOpen());
  EXPECT_NE(Item("Level 6"), nullptr);
  EXPECT_NE(Item("World 1 ->"), nullptr);
}

TEST_F(DebugUITest, TheEpicChestRoomItemOpensTheGemChestRoomAtTheNextStart) {
  ToTheLobby();
  OpenByTap();
  const uint64_t before = GameplayId();
  TapItem("Enter Epic Chest Room");
  // `TapAndReload` would not do, because it waits for the gameplay step and this start leads into
  // the chest room. The conditions run from the new controller to the UI to the panel, so each
  // pointer is tested before it is used.
  for (int i = 0;
       i < 200 &&
       (GameplayId() == before || The::UI.Get() == nullptr ||
        The::UI->GetPanel<UIPanel>(UI::GemChestRoom) == nullptr ||
        !The::UI->GetPanel<UIPanel>(UI::GemChestRoom)->GetGameObject()->ActiveInHierarchy());
       ++i)
    StepFrames(1);
  EXPECT_TRUE(The::UI->GetPanel<UIPanel>(UI::GemChestRoom)->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(Var::save->phones, 0) << "the room took the phone";
}

// A gun item, the gun it must select for the sniper category, and whether the save must then have
// it unlocked.
struct GunCase {
  const char* label;
  Gun::Type gun;
  bool unlocked;
};

TEST_F(DebugUITest, TheGunItemsArmTheSniperLevels) {
  const std::vector<GunCase> cases = {
      {"Set Bazooka", Gun::Type::Bazooka, true},
      {"Set Bazooka 3", Gun::Type::Panzerfaust, true},
      {"Set AWP", Gun::Type::AWP, true},
  };
  for (const GunCase& c : cases) {
    SCOPED_TRACE(c.label);
    FreshProcess();
    ToTheLobby();
    // Each case begins with the AWP in hand, so the bazooka cases show a real change and the last
    // one shows that choosing the held gun keeps it.
    ASSERT_EQ(HeldGun(), Gun::Type::AWP);
    OpenByTap();
    TapAndReload(c.label);
    EXPECT_EQ(Var::save->arsenal.GetSelectedGun(Gun::Category::Sniper), c.gun);
    EXPECT_EQ(Var::save->arsenal.IsUnlocked(c.gun), c.unlocked);
    EXPECT_EQ(HeldGun(), c.gun) << "the sniper level's player holds it";
  }
}

TEST_F(DebugUITest, TheBloodToggleAndTheQualityItemSwitchTheirSettings) {
  ToTheLobby();
  // Set before the panel opens, because the toggle takes its state from the save when the items
  // are built.
  Var::save->settings.blood_enabled = false;
  OpenByTap();
  GameObject* blood = Item("Blood");
  ASSERT_NE(blood, nullptr);
  EXPECT_FALSE(blood->GetComponentInChildren<eng::Toggle>()->IsOn()) << "it starts at the save";
  TapItem("Blood", nullptr);
  EXPECT_TRUE(Var::save->settings.blood_enabled);
  TapItem("Blood", nullptr);
  EXPECT_FALSE(Var::save->settings.blood_enabled);

  // Read before the tap, as the item's label changes along with the setting.
  const std::string quality = "Quality: " + eng::QualitySettings::CurrentName();
  // Left ends at level 0, labelled Low, and right from there at level 1, labelled High. Each tap
  // relabels the item, so the next lookup uses the new name.
  TapItem(quality, "Left");
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 0);
  EXPECT_NE(Item("Quality: Low"), nullptr);
  TapItem("Quality: Low", "Right");
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 1);
  EXPECT_NE(Item("Quality: High"), nullptr);

  CloseByTap();
  EXPECT_FALSE(SaveData::Load().settings.blood_enabled) << "closing saves";
}

TEST_F(DebugUITest, BuildersFillTheirTemplates) {
  ToTheLobby();
  OpenByTap();
  DebugUI* panel = Panel();

  std::vector<float> floats;
  // The float form shows its value with two decimals but hands the callback the exact number:
  // 1.234 is displayed as 1.23.
  GameObject* f = panel->CreateSlider("Speed", 0.5f, 0, 2, [&](float v) { floats.push_back(v); });
  ASSERT_NE(f, nullptr);
  auto* slider = f->GetComponentInChildren<eng::Slider>();
  const auto valueText = [](const GameObject* item) {
    return item->GetTransform()
        ->Find("Value")
        ->GetGameObject()
        ->GetComponent<eng::TextGraphic>()
        ->GetText();
  };
  EXPECT_EQ(LabelOf(f), "Speed");
  EXPECT_EQ(valueText(f), "0.50");
  slider->SetValue(1.234f);
  EXPECT_EQ(valueText(f), "1.23");
  // One entry proves that creating the slider at 0.5 did not call back.
  EXPECT_EQ(floats, std::vector<float>{1.234f});

  std::vector<int> ints;
  int sliders = 0;
  // The int form rounds what the slider is set to, so 6.7 reaches the callback as 7 and is shown
  // as 7.00. The last argument is called once with the slider that was made.
  GameObject* n = panel->CreateSlider(
      "Count", 3, 0, 10, [&](int v) { ints.push_back(v); },
      [&](eng::Slider* s) { sliders += s != nullptr; });
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(valueText(n), "3.00");
  n->GetComponentInChildren<eng::Slider>()->SetValue(6.7f);
  EXPECT_EQ(ints, std::vector<int>{7});
  EXPECT_EQ(sliders, 1);
  EXPECT_EQ(valueText(n), "7.00");

  // Held, a repeating side goes on; each repeat runs the side, then the item's both-sides action.
  std::vector<std::string> calls;
  // The last action captures `r` by reference, so it compares with the finished item although `r`
  // is assigned only when this call returns.
  GameObject* r = panel->CreateLeftRightRetriggerButton(
      "Step", eng::Color::blue(), [&] { calls.push_back("left"); },
      [&] { calls.push_back("right"); },
      [&](GameObject* item) { calls.push_back(item == r ? "both" : "other"); });
  ASSERT_NE(r, nullptr);
  // Lets a frame pass so the new item has its place in the list before its position is read.
  StepFrames(1);
  Press(OnScreen(r->GetTransform()->Find("Right")));
  StepSeconds(1);
  Lift();
  StepFrames(1);
  // Each repeat logs two calls, the side and then the both-sides action, so six calls mean at
  // least three repeats within the second.
  ASSERT_GE(calls.size(), 6u) << "a second held repeats";
  for (size_t i = 0; i < calls.size(); ++i)
    EXPECT_EQ(calls[i], i % 2 == 0 ? "right" : "both");
  const size_t held = calls.size();
  StepSeconds(0.5);
  EXPECT_EQ(calls.size(), held) << "letting go stops it";

  std::vector<bool> changes;
  GameObject* inline_ = panel->CreateInlinePanel();
  ASSERT_NE(inline_, nullptr);
  // The toggle starts on without reporting it; the list below holds nothing but the later switch
  // to off.
  GameObject* t = panel->CreateInlineToggle(inline_->GetTransform(), "Slow", true,
                                            [&](bool on) { changes.push_back(on); });
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetTransform()->Parent(), inline_->GetTransform());
  EXPECT_TRUE(t->GetComponentInChildren<eng::Toggle>()->IsOn());
  t->GetComponentInChildren<eng::Toggle>()->SetIsOn(false);
  EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(DebugUITest, ReinitializeBuildsTheItemsAnewAtTheNextOpening) {
  ToTheLobby();
  OpenByTap();
  DebugUI* panel = Panel();
  ASSERT_TRUE(panel->IsInitialized());
  // Closes the panel as well as dropping its items, so the debug button has to open it again.
  panel->Reinitialize();
  EXPECT_FALSE(panel->IsInitialized());
  EXPECT_FALSE(PanelOpen());
  // The old items leave the list at the end of the frame, and the count would still include them
  // before that.
  StepFrames(1);
  EXPECT_EQ(panel->itemList->ChildCount(), 0);
  OpenByTap();
  EXPECT_TRUE(panel->IsInitialized());
  EXPECT_EQ(Items().size(), 19u);
}

TEST_F(DebugUITest, AMissingTemplateLeavesItsItemOut) {
  ToTheLobby();
  OpenByTap();
  DebugUI* panel = Panel();
  // Clears one template on the live panel to stand for a scene where it was never assigned.
  panel->sliderPrefab = nullptr;
  eng::LogCapture log;
  // The builder returns null and logs an error, so a caller that goes on to use the item must
  // check it first.
  EXPECT_EQ(panel->CreateSlider("Speed", 1.f, 0, 2, nullptr), nullptr);
  EXPECT_TRUE(log.Contains("The debug panel has no slider template", eng::LogLevel::Error));
}

}  // namespace
