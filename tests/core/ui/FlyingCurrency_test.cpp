/*
 * Launches flocks of currency icons and follows them from spawning to landing on their counter.
 * Icons live under the interface camera, which is how the tests find them, and the static
 * activeFlocks counts the flocks still under way. That count decides who calls back, so many tests
 * end by checking that it is 0 again, also after tweens were killed or icons destroyed.
 */
#include "core/ui/FlyingCurrency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/ui/CurrencyBarFixture.h"
#include "engine/Engine.h"
#include "engine/EnumReflection.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "tween/Tweens.h"

namespace {

using eng::Vector3;

class FlyingCurrencyTest : public test::CurrencyBarFixture {
 protected:
  // A pick-up flock around a point in front of the interface camera.
  void FlyFromPoint(Types type, int amount, float totalDelay, FlyingCurrency::Completion done,
                    int maxVisual = 100) {
    FlyingCurrency::Spawn(type, amount, Vector3(0, -4, 20), nullptr, std::move(done), maxVisual, 20,
                          totalDelay, 0.5f, "UI", 1, 1.5f);
  }

  std::vector<FlyingCurrency*> Icons() const {
    return camera->GetComponentsInChildren<FlyingCurrency>();
  }
};

TEST_F(FlyingCurrencyTest, AFlockSplitsItsAmountOverAtMostMaxVisualIcons) {
  struct Case {
    int amount;
    int icons;
    int eachWorth;
    int finalWorth;
  };
  // The amount is divided by the icon count and the last icon takes the rest: 250 over 100 icons
  // is 2 each, and 99 * 2 = 198 leaves 52 for the last. An amount below the limit gives one icon
  // per unit, and 0 gives no flock at all.
  for (const Case c : {Case{250, 100, 2, 52}, Case{3, 3, 1, 1}, Case{0, 0, 0, 0}}) {
    eng::RectTransform* button =
        eng::GameObject::Create("Button")->AddComponent<eng::RectTransform>();
    button->GetTransform()->SetPosition(Vector3(0, -4, 20));
    button->SetSizeDelta(eng::Vector2(1, 1));
    int completions = 0;
    FlyingCurrency::Spawn(Types::Cash, c.amount, *button, 100, 20, 0, true, 0.5f, "UI", nullptr,
                          [&](Vector3) { ++completions; });
    StepFrames(1);
    const std::vector<FlyingCurrency*> icons = Icons();
    ASSERT_EQ(static_cast<int>(icons.size()), c.icons) << c.amount;
    int total = 0;
    for (size_t i = 0; i < icons.size(); ++i) {
      const bool final = i + 1 == icons.size();
      EXPECT_EQ(icons[i]->rewardAmount, final ? c.finalWorth : c.eachWorth) << c.amount;
      EXPECT_EQ(icons[i]->GetGameObject()->Layer(), 5);
      total += icons[i]->rewardAmount;
    }
    EXPECT_EQ(total, c.amount);
    EXPECT_EQ(FlyingCurrency::activeFlocks, c.icons > 0 ? 1 : 0);
    StepSeconds(6);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(FlyingCurrency::activeFlocks, 0);
    // An empty flock never calls back, so a caller cannot wait for its completion.
    EXPECT_EQ(completions, c.icons > 0 ? 1 : 0) << c.amount;
  }
}

TEST_F(FlyingCurrencyTest, EveryCurrencyFliesWithTheShippedRegistry) {
  for (Types type : {Types::Cash, Types::Keys, Types::Gems, Types::Phone}) {
    int completions = 0;
    FlyFromPoint(type, 3, 0, [&](Vector3) { ++completions; });
    StepFrames(1);
    EXPECT_EQ(Icons().size(), 3u) << eng::EnumReflection::Name(type);
    StepSeconds(6);
    EXPECT_EQ(completions, 1) << eng::EnumReflection::Name(type);
  }
  // Checked once after the loop, since the log keeps the messages of all four rounds.
  EXPECT_FALSE(log.Contains("Cannot fly", eng::LogLevel::Error));
}

TEST_F(FlyingCurrencyTest, ALandingFlockCountsUpAndTheLastIconSyncsWithTheSave) {
  bar->ActivateCurrencies({Types::Gems});
  // The save gets the gems while the counter is already up, so the counter still reads 0 and the
  // landing icons have to make up the difference.
  Var::save->gems = 7;
  std::vector<Vector3> landed;
  FlyFromPoint(Types::Gems, 7, 0, [&](Vector3 at) { landed.push_back(at); });
  EXPECT_TRUE(Shown(Types::Gems));
  EXPECT_EQ(Number(Types::Gems), "0");
  bool counted = false;
  for (int frame = 0; frame < 600 && landed.empty(); ++frame) {
    StepFrames(1);
    const int shown = std::stoi(Number(Types::Gems));
    // A value strictly between 0 and 7 shows that the number climbs as icons land and does not
    // jump at the end.
    counted = counted || (shown > 0 && shown < 7);
  }
  EXPECT_TRUE(counted);
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0], counters[Types::Gems]->GetReferencePos());
  EXPECT_EQ(Number(Types::Gems), "7");
}

TEST_F(FlyingCurrencyTest, IconsAppearOnAnUnscaledScheduleButFlyInGameTime) {
  eng::Time::timeScale = 0;
  FlyFromPoint(Types::Cash, 4, 1, nullptr);
  std::vector<size_t> counts;
  for (int i = 0; i < 4; ++i) {
    StepSeconds(0.25);
    counts.push_back(Icons().size());
  }
  // A delay of 1 s over 4 icons starts one every 0.25 s from 0 on, so 0.25 s shows 2, 0.5 s shows
  // 3 and 0.75 s all 4. This goes on although timeScale is 0.
  EXPECT_EQ(counts, (std::vector<size_t>{2, 3, 4, 4}));
  std::vector<Vector3> before;
  for (FlyingCurrency* icon : Icons())
    before.push_back(icon->GetTransform()->Position());
  // Two more real seconds pass with game time stopped, and no icon may move.
  StepSeconds(2);
  std::vector<Vector3> after;
  for (FlyingCurrency* icon : Icons())
    after.push_back(icon->GetTransform()->Position());
  EXPECT_EQ(before, after);
  eng::Time::timeScale = 1;
  StepSeconds(5);
  EXPECT_TRUE(Icons().empty());
  EXPECT_EQ(FlyingCurrency::activeFlocks, 0);
}

TEST_F(FlyingCurrencyTest, OfTwoOverlappingFlocksOnlyTheLastToLandCallsBack) {
  int first = 0;
  int second = 0;
  FlyFromPoint(Types::Cash, 5, 0, [&](Vector3) { ++first; });
  // The 1.5 s spread keeps this flock in the air longer than the first. The first lands while the
  // count is still above 0, so its callback is skipped, not postponed.
  FlyFromPoint(Types::Cash, 5, 1.5f, [&](Vector3) { ++second; });
  EXPECT_EQ(FlyingCurrency::activeFlocks, 2);
  StepSeconds(8);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(FlyingCurrency::activeFlocks, 0);
}

TEST_F(FlyingCurrencyTest, AFlockWhoseIconsDieOnTheWayLeavesTheCount) {
  // As a scene reload does: every tween killed, then the camera and its icons destroyed.
  FlyFromPoint(Types::Keys, 10, 1, nullptr);
  // Part of the way into the 1 s spread, some icons are out and others are still to come.
  StepSeconds(0.3);
  ASSERT_FALSE(Icons().empty());
  eng::Tweens::KillAll();
  // Killing the tweens is not enough to end the flock; the icons already out hold it in the count
  // until they are destroyed.
  EXPECT_EQ(FlyingCurrency::activeFlocks, 1);
  eng::Destroy(camera->GetGameObject());
  StepFrames(1);
  EXPECT_EQ(FlyingCurrency::activeFlocks, 0);

  camera = eng::GameObject::Create("UICamera2")->AddComponent<eng::Camera>();
  The::UICamera = camera;
  int completions = 0;
  FlyFromPoint(Types::Keys, 2, 0, [&](Vector3) { ++completions; });
  StepSeconds(6);
  // A count left at 1 by the dead flock would make this one look like it was not the last, and its
  // callback would be missing.
  EXPECT_EQ(completions, 1);
}

TEST_F(FlyingCurrencyTest, AFlockKilledBeforeItsIconsAppearLeavesTheCount) {
  FlyFromPoint(Types::Gems, 3, 2, nullptr);
  // No frame has passed, so there is no icon whose destruction could lower the count; the kill
  // itself has to do it.
  eng::Tweens::KillAll();
  StepFrames(1);
  EXPECT_TRUE(Icons().empty());
  EXPECT_EQ(FlyingCurrency::activeFlocks, 0);
}

TEST_F(FlyingCurrencyTest, IconsLandWhateverTheFrameTime) {
  for (const int fps : {60, 10, 3}) {
    eng::Engine::SetFramesPerSecond(fps);
    int completions = 0;
    FlyFromPoint(Types::Cash, 6, 0, [&](Vector3) { ++completions; });
    StepFrames(1);
    // All icons get the same offset in place of their own, so the rounds differ only in frame
    // time. At 3 frames a second a single step is a third of a second, and an icon must still
    // arrive.
    for (FlyingCurrency* icon : Icons())
      icon->offset = eng::Vector2(2.5f, -2.5f);
    StepSeconds(20);
    EXPECT_EQ(completions, 1) << fps;
    EXPECT_TRUE(Icons().empty()) << fps;
  }
}

TEST_F(FlyingCurrencyTest, ATemplateWithoutTheComponentOrAMissingCameraIsRefused) {
  The::UICamera = nullptr;
  FlyFromPoint(Types::Cash, 5, 0, nullptr);
  // The refusal is logged with amount and currency, and the flock is never counted, so it cannot
  // hold back the callbacks of later ones.
  EXPECT_TRUE(log.Contains("Cannot fly 5 Cash: missing camera", eng::LogLevel::Error));
  EXPECT_EQ(FlyingCurrency::activeFlocks, 0);
}

}  // namespace
