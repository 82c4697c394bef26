/*
 * Puts the shooting controls of a full HUD next to a camera rig and reads back what a player would
 * see: which buttons are active, the colour of the fire image and the alpha of the arrows. State
 * reaches the widget by direct calls to UpdateUI and GameUpdate and by the static events for
 * reload progress and scrolling. The camera view is passed in none of these, so the tests that
 * depend on it switch the rig's camera before they call or raise. Results are read straight after
 * the call, without stepping a frame.
 */
#include "player/hud/UIControls.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "math/Color.h"
#include "player/CameraRig.h"
#include "player/Controls.h"
#include "player/MovementControls.h"
#include "player/Player.h"
#include "player/hud/HudFixture.h"
#include "ui/Image.h"

namespace {

class UIControlsTest : public test::HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    MakeHud();
    controls = Widget<UIControls>();
    rig.emplace();
    rig->Initialize();
  }

  bool Shown(const char* path) const { return Find(path)->GetGameObject()->ActiveSelf(); }
  float Alpha(const char* path) const {
    return Find(path)->GetGameObject()->GetComponent<eng::Image>()->GetColor().a;
  }
  bool FireIsWhite() const { return controls->FireImage()->GetColor() == eng::Color::white(); }

  // Made once the engine runs.
  std::optional<test::CameraRig> rig;
  UIControls* controls = nullptr;
};

TEST_F(UIControlsTest, TheButtonsAndTheReloadRingFollowTheFocusTheModeAndTheView) {
  struct Case {
    const char* name;
    Focus focus;
    bool canShoot;
    ShootingMode mode;
    Cameras view;
    bool fire, hidden, cancel, reload;
  };
  // The fire button shows for the default focus, and its hidden twin takes over for the unfocused
  // one. Cancel shows while focused with the sniper or the launcher, but not with the automatic.
  const Case cases[] = {
      {"aiming", Focus::Default, true, ShootingMode::Sniper, Cameras::ThirdPerson, true, false,
       false, false},
      {"reloading", Focus::Default, false, ShootingMode::Sniper, Cameras::ThirdPerson, true, false,
       false, true},
      {"reloading, finger down", Focus::Unfocused, false, ShootingMode::Sniper,
       Cameras::ThirdPerson, false, true, false, true},
      {"reloading in the scope", Focus::Default, false, ShootingMode::Sniper, Cameras::FirstPerson,
       true, false, false, false},
      {"sniper scope", Focus::Focused, true, ShootingMode::Sniper, Cameras::FirstPerson, false,
       false, true, false},
      {"launcher scope", Focus::Focused, true, ShootingMode::Explosive, Cameras::FirstPerson, false,
       false, true, false},
      {"assault scope", Focus::Focused, true, ShootingMode::Automatic, Cameras::FirstPerson, false,
       false, false, false},
      {"sniper scope, not ready", Focus::Focused, false, ShootingMode::Sniper, Cameras::ThirdPerson,
       false, false, true, false},
      {"after a shot", Focus::Hold, false, ShootingMode::Sniper, Cameras::FirstPerson, false, false,
       false, false},
  };
  for (const Case& c : cases) {
    // The view has to be set before UpdateUI, which takes no view argument. The rows "reloading"
    // and "reloading in the scope" differ in nothing but the view, and the ring shows only in the
    // third-person one.
    rig->controller->ChangeCam(c.view, 11);
    controls->UpdateUI(c.focus, c.canShoot, c.mode);
    EXPECT_EQ(Shown("Controls/Fire"), c.fire) << c.name;
    EXPECT_EQ(Shown("Controls/HiddenFire"), c.hidden) << c.name;
    EXPECT_EQ(Shown("Controls/Cancel"), c.cancel) << c.name;
    EXPECT_EQ(Shown("Controls/Reload"), c.reload) << c.name;
    // The colour is checked even in rows where the button is hidden, so it has to follow canShoot
    // and not the button's visibility.
    EXPECT_EQ(FireIsWhite(), c.canShoot) << c.name;
  }
}

TEST_F(UIControlsTest, TheReloadRingShowsTheProgressUntilAlmostDone) {
  struct Case {
    float progress;
    Cameras view;
    bool ring;
  };
  // The limit lies at 0.99: in third person 0.98 still shows the ring, while 0.99 hides it and
  // turns the fire image white. At 0.5 in first person the ring is hidden only because of the
  // view.
  for (const Case c :
       {Case{0.3f, Cameras::ThirdPerson, true}, Case{0.98f, Cameras::ThirdPerson, true},
        Case{0.5f, Cameras::FirstPerson, false}, Case{0.99f, Cameras::ThirdPerson, false},
        Case{1, Cameras::ThirdPerson, false}}) {
    rig->controller->ChangeCam(c.view, 11);
    Player::onReloadingProgress.Raise(c.progress);
    // The fill has to keep up even while the ring is hidden, or a switch back to third person
    // would show an old value.
    EXPECT_FLOAT_EQ(controls->reload->FillAmount(), c.progress);
    EXPECT_EQ(Shown("Controls/Reload"), c.ring) << c.progress;
    EXPECT_EQ(FireIsWhite(), c.progress >= 0.99f) << c.progress;
  }
}

TEST_F(UIControlsTest, TheArrowsLightWithTheDragAndFadeWhenNoFingerIsDown) {
  // A frame is stepped first so that DeltaTime holds the length of a real frame, on which the
  // expected values below are built.
  StepFrames(1);
  const float dt = eng::Time::DeltaTime();
  for (int i = 0; i < 10; ++i)
    MovementControls::onScrolling.Raise(-1, eng::Vector2(-5, 0));
  // Each event adds 3 * dt to the arrow of its side. With a frame of 1/60 s, ten events give 0.5.
  // The tolerance covers the rounding of ten additions.
  EXPECT_NEAR(Alpha("Controls/Left"), 10 * 3 * dt, 1e-5f);
  EXPECT_FLOAT_EQ(Alpha("Controls/Right"), 0);
  MovementControls::onScrolling.Raise(2, eng::Vector2(5, 0));
  // One event to the other side takes 4 * dt from the left arrow while the right one gains 3 * dt.
  // With 1/60 s the left goes from 0.5 to about 0.433 and the right to 0.05.
  EXPECT_NEAR(Alpha("Controls/Left"), 10 * 3 * dt - 4 * dt, 1e-5f);
  EXPECT_NEAR(Alpha("Controls/Right"), 3 * dt, 1e-5f);
  // The second argument tells whether a finger is down: with 1 the arrows hold their alpha, with 0
  // they fade.
  controls->GameUpdate(dt, 1);
  EXPECT_NEAR(Alpha("Controls/Right"), 3 * dt, 1e-5f);
  // Sixty updates are more than the fade needs, so the exact zeros below also show that alpha
  // stops there and does not go negative.
  for (int i = 0; i < 60; ++i)
    controls->GameUpdate(dt, 0);
  EXPECT_FLOAT_EQ(Alpha("Controls/Left"), 0);
  EXPECT_FLOAT_EQ(Alpha("Controls/Right"), 0);
}

}  // namespace
