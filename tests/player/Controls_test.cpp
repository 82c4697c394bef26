/*
 * Plays finger sequences on a running level and checks what the controls make of them: the focus
 * state, the shots fired, the turn of the view and the state of the game. The main test is a table
 * whose cases list steps with the focus expected after each one; the others script their touches
 * by hand. SetUp starts the level and counts onShoot, but the player is created by each test, so
 * that subscriptions and the interface panel can be in place first. Touches take effect only as
 * frames are stepped, so each press, move or lift is followed by StepFrames.
 */
#include "player/Controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "engine/Connection.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "player/CinemaCameraController.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/MovementControls.h"
#include "player/PlayScene.h"
#include "player/Projectile.h"
#include "player/ShootControls.h"
#include "player/SphericalCamera.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "world/ObjectivesStatus.h"

namespace {

enum class Do { Press, Move, Lift, Wait };

struct Step {
  Do action;
  // Press: 0 the start target, 1 the open view, 2 the interface; Move: pixels to the right.
  int arg = 0;
  // Serves both as the touch's id and as an index into `positions`, so it must stay from 0 to 3.
  int finger = 0;
  // Frames stepped after the action.
  int frames = 1;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  // The focus after each step.
  std::vector<Focus> focus;
  // Shots fired over the whole case, compared once after its last step.
  int shots;
};

class ControlsTest : public test::PlayScene {
 protected:
  void SetUp() override {
    PlayScene::SetUp();
    StartLevel();
    shotLog = Controls::onShoot.Subscribe([this](eng::Vector3) { ++shots; });
  }

  // Worked out at the moment of the press and not when the table is built, since earlier cases may
  // have turned the view.
  eng::Vector2 Where(int arg) const {
    switch (arg) {
      case 0:
        return Target();
      case 1:
        return View();
      default:
        return interfacePoint;
    }
  }

  // A panel of the interface in the upper left of the screen; its middle.
  static eng::Vector2 AddInterface() {
    eng::GameObject* panel =
        eng::GameObject::Create("Panel", eng::GameObject::Find("UI")->GetTransform());
    panel->SetLayer(eng::ProjectSettings::NameToLayer("UI"));
    auto* rect = panel->AddComponent<eng::RectTransform>();
    rect->SetAnchorMin({0.1f, 0.8f});
    rect->SetAnchorMax({0.3f, 0.9f});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<eng::Image>();
    // The centre of the anchors: halfway from 0.1 to 0.3 across and from 0.8 to 0.9 up. With a
    // zero size delta the panel fills exactly the area between them.
    const eng::Vector2 middle{eng::Screen::Width() * 0.2f, eng::Screen::Height() * 0.85f};
    EXPECT_TRUE(eng::Touch::IsOverInterface(middle));
    return middle;
  }

  // Has to be set from AddInterface before a step uses the interface; only the focus test does so.
  eng::Vector2 interfacePoint;
  // Where each finger was last put. A move adds to this, so the finger must have been pressed
  // earlier in the same case.
  eng::Vector2 positions[4];
  int shots = 0;
  eng::ScopedConnection shotLog;
};

constexpr int kHold = 30;  // half a second
// Four seconds at the same rate, enough for the focus to get from a shot back to Default. A
// quarter of it, one second, catches the focus in Return.
constexpr int kLong = 240;

// Finger sequences against the focus after each step and the shots fired, with the AWP of a
// sniper level (fire on release after 0.2 s of hold).
TEST_F(ControlsTest, FocusMachineFollowsTheFingers) {
  interfacePoint = AddInterface();
  // Take "press the target, hold, release": 30 frames of holding end in Focused, one frame after
  // the lift the shot is out and the focus is Hold, and 240 frames later it is Default. The quick
  // tap lasts 5 frames, about 0.08 s, which is short of the 0.2 s hold, so it goes straight to
  // Default without a shot.
  const std::vector<Case> cases = {
      {"tap on the view",
       {{Do::Press, 1}, {Do::Lift, 0, 0, 2}},
       {Focus::Unfocused, Focus::Default},
       0},
      {"drag on the view",
       {{Do::Press, 1}, {Do::Move, 40, 0, 10}, {Do::Lift, 0, 0, 2}},
       {Focus::Unfocused, Focus::Unfocused, Focus::Default},
       0},
      {"press the target, hold, release",
       {{Do::Press, 0, 0, kHold}, {Do::Lift, 0, 0, 1}, {Do::Wait, 0, 0, kLong}},
       {Focus::Focused, Focus::Hold, Focus::Default},
       1},
      {"a quick tap on the target fires nothing",
       {{Do::Press, 0, 0, 5}, {Do::Lift, 0, 0, 2}},
       {Focus::Focused, Focus::Default},
       0},
      {"two fingers fire once both are up",
       {{Do::Press, 0, 0, kHold}, {Do::Press, 1, 1, 5}, {Do::Lift, 0, 1, 2}, {Do::Lift, 0, 0, 1}},
       {Focus::Focused, Focus::Focused, Focus::Focused, Focus::Hold},
       1},
      {"a finger started over the interface is no touch",
       {{Do::Press, 2, 0, kHold}, {Do::Lift, 0, 0, 2}},
       {Focus::Default, Focus::Default},
       0},
      {"a finger lifted over the interface still fires",
       {{Do::Press, 0, 0, kHold}, {Do::Move, -1, 0, 2}, {Do::Lift, 0, 0, 1}},
       {Focus::Focused, Focus::Focused, Focus::Hold},
       1},
      {"a finger down again in Return raises the scope",
       {{Do::Press, 0, 0, kHold}, {Do::Lift, 0, 0, kLong / 4}, {Do::Press, 1, 0, 2}},
       {Focus::Focused, Focus::Return, Focus::Focused},
       1},
  };
  // One player serves all the cases, which is why the loop has to reset the fingers, the scope and
  // the magazine itself.
  MakePlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh magazine, no finger and the scope down.
    eng::Touch::LiftAll();
    StepFrames(kLong);
    player->CurrentGun()->Reload();
    ASSERT_EQ(controls->GetFocus(), Focus::Default);
    // Zeroed after the reset, so only the steps of this case are counted.
    shots = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      switch (s.action) {
        case Do::Press:
          positions[s.finger] = Where(s.arg);
          Press(positions[s.finger], s.finger);
          break;
        case Do::Move:
          // A negative argument takes the finger onto the interface panel; other values shift it
          // right by that many pixels. Pressing again with the same finger id is what moves it.
          positions[s.finger] =
              s.arg < 0 ? interfacePoint : positions[s.finger] + eng::Vector2{float(s.arg), 0};
          Press(positions[s.finger], s.finger);
          break;
        case Do::Lift:
          Lift(s.finger);
          break;
        case Do::Wait:
          break;
      }
      StepFrames(s.frames);
      EXPECT_EQ(controls->GetFocus(), c.focus[i]) << "after step " << i;
    }
    EXPECT_EQ(shots, c.shots);
  }
}

TEST_F(ControlsTest, TheFirstAimStartsTheGameOnce) {
  int ready = 0;
  eng::ScopedConnection c = GameEvents::onGameReady.Subscribe([&ready] { ++ready; });
  MakePlayer();
  EXPECT_EQ(controls->GetState(), Controls::State::Inactive);
  // Three full aims, of which only the first may raise the event and take the state from Inactive
  // to Active.
  for (int i = 0; i < 3; ++i) {
    Press(View());
    StepFrames(3);
    Lift();
    StepFrames(3);
  }
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(gameplay->IsGameRunning());
  EXPECT_EQ(controls->GetState(), Controls::State::Active);
}

TEST_F(ControlsTest, ADragTurnsTheViewTheSameShareOfTheScreenOnEveryScreen) {
  MakePlayer();
  // This first touch starts the game, so the turns measured below are made with active controls.
  Press(View());
  StepFrames(2);
  Lift();
  StepFrames(2);
  SphericalCamera* look = The::Camera->GetMainCam();
  ASSERT_NE(look, nullptr);
  // A tenth of the short side to the right, on the reference screen and on one half as big.
  auto turn = [this](float fraction) {
    // The first press only sets the starting point, so the axis must still be 0. The second moves
    // the same finger, and the axis is read before the lift, while the drag is still going on.
    const eng::Vector2 from = View();
    Press(from);
    StepFrames(1);
    const float before = controls->Moving()->Axis().x;
    EXPECT_EQ(before, 0);
    Press(from + eng::Vector2{eng::Screen::Width() * fraction, 0});
    StepFrames(1);
    const float axis = controls->Moving()->Axis().x;
    Lift();
    StepFrames(2);
    return axis;
  };
  const float reference = turn(0.1f);
  EXPECT_GT(reference, 0);
  // The same tenth of the width is now about 56 pixels instead of 112, yet the axis must agree
  // within 2 percent. The safe area is set along with the resolution so that both describe the
  // same screen.
  eng::Screen::SetResolution(1125 / 2, 2436 / 2);
  eng::Screen::SetSafeArea({0, 0, 1125 / 2, 2436 / 2});
  EXPECT_NEAR(turn(0.1f), reference, reference * 0.02f);
}

TEST_F(ControlsTest, AGunAskingForNoBulletsFiresOneAndLeavesHold) {
  MakePlayer();
  GunData* data = player->CurrentGun()->GetData();
  // With zero bullets asked for, one shot must still go out, and the focus must not wait in Hold
  // for a burst that never ends.
  data->bulletsPerShot = 0;
  Press(Target());
  StepFrames(kHold);
  Lift();
  StepFrames(1);
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(controls->GetFocus(), Focus::Hold);
  StepFrames(kLong);
  // Any state but Hold will do here; the test doesn't depend on how far the scope has come down.
  EXPECT_NE(controls->GetFocus(), Focus::Hold);
}

TEST_F(ControlsTest, TheKilledPlayerStopsTheControls) {
  MakePlayer();
  // The objectives tracker's part: a killed player loses the level.
  eng::ScopedConnection tracker =
      GameEvents::onPlayerKilled.Subscribe([](Player*, const ProjectileHitData&) {
        GameEvents::onGameStatusChanged.Raise(ObjectivesStatus::LostKilled, ObjectivesStatusData{});
      });
  int hits = 0;
  int kills = 0;
  eng::ScopedConnection h =
      GameEvents::onPlayerHit.Subscribe([&hits](Player*, const ProjectileHitData&) { ++hits; });
  eng::ScopedConnection k = GameEvents::onPlayerKilled.Subscribe(
      [&kills](Player*, const ProjectileHitData&) { ++kills; });
  // The finger is on the target when the player dies, so the controls are stopped in the middle of
  // an aim.
  Press(Target());
  StepFrames(5);
  ProjectileHitData hit;
  hit.damage = 400;
  player->OnHit(hit);
  // A hit of 400 is survived once and kills the second time, so both events can be told apart.
  EXPECT_EQ(kills, 0);
  player->OnHit(hit);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(controls->GetState(), Controls::State::Lose);
  EXPECT_FALSE(player->UseControls());
  // A dead player takes no more hits: no event, no second ragdoll.
  player->OnHit(hit);
  // The killing hit counts as a hit as well, which makes two; the third adds to neither count.
  EXPECT_EQ(hits, 2);
  EXPECT_EQ(kills, 1);
  // The fingers do nothing any more.
  StepFrames(kHold);
  // The finger has been down for 35 frames, well over the 0.2 s hold, so with a living player this
  // release would fire.
  Lift();
  StepFrames(10);
  EXPECT_EQ(shots, 0);
}

}  // namespace
