#include "core/LoadingController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "monetization/TelvKit.h"
#include "services/PublisherSdk.h"
#include "support/EngineTest.h"
#include "ui/Image.h"

namespace {

// The fixture content's second scene stands for the gameplay scene.
constexpr const char* kNext = "Second";

class LoadingControllerTest : public test::EngineTest {
 protected:
  // Publisher services whose steps after the platform's answer on the next frame.
  static void StartServices(float platformSeconds) {
    eng::PublisherSdkSettings settings;
    settings.startup.platform_seconds = platformSeconds;
    settings.startup.mediation_seconds = 0;
    settings.remote_config.delay_seconds = 0;
    eng::PublisherSdk::SetSettings(settings);
    TelvKit::init(TelvKitConfig{});
  }

  // Services stepped until they are up, before the loading starts.
  void StartServicesAtOnce() {
    StartServices(0);
    for (int i = 0; i < 30 && !TelvKit::isInitialized(); ++i)
      StepFrames(1);
    ASSERT_TRUE(TelvKit::isInitialized());
  }

  LoadingController* CreateController() {
    auto* bar = eng::GameObject::Create("Fill");
    fill = bar->AddComponent<eng::Image>();
    fill->SetFillAmount(0);
    auto* controller = eng::GameObject::Create("Loading")->AddComponent<LoadingController>();
    controller->sceneName = kNext;
    controller->fill_image = fill;
    return controller;
  }

  static bool Released() { return eng::SceneManager::ActiveScene()->Name() == kNext; }

  // The frame (counted from the next one) at whose end the scene switched; 0 when it did not
  // within `limit` frames. `maxFill` gets the fullest the bar was.
  int FramesUntilRelease(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      StepFrames(1);
      if (Released()) return frame;
      maxFill = std::max(maxFill, fill->FillAmount());
    }
    return 0;
  }

  eng::Ref<eng::Image> fill;
  float maxFill = 0;
};

struct MinimumTimeCase {
  int fps;
  int releaseFrame;
};

class LoadingControllerMinimumTime : public LoadingControllerTest,
                                     public ::testing::WithParamInterface<MinimumTimeCase> {};

TEST_P(LoadingControllerMinimumTime, ReleasesOnTheFirstFrameAtWhichTwoSecondsElapsed) {
  eng::Engine::SetFramesPerSecond(GetParam().fps);
  StartServicesAtOnce();
  CreateController();
  EXPECT_EQ(FramesUntilRelease(10 * GetParam().fps), GetParam().releaseFrame);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LoadingControllerMinimumTime,
                         ::testing::Values(MinimumTimeCase{60, 120}, MinimumTimeCase{30, 60},
                                           MinimumTimeCase{50, 100}));

TEST_F(LoadingControllerTest, ServicesThatNeverStartAreWaitedForFiveSeconds) {
  CreateController();
  // 300 frames wait exactly 5 s; the first wait that exceeds it releases.
  EXPECT_EQ(FramesUntilRelease(600), 301);
  EXPECT_FALSE(TelvKit::isInitialized());
}

TEST_F(LoadingControllerTest, ServicesUpAfterTheMinimumTimeReleaseOnTheNextFrame) {
  StartServices(3);
  CreateController();
  int upAt = 0;
  for (int frame = 1; frame <= 600 && !Released(); ++frame) {
    StepFrames(1);
    if (upAt == 0 && TelvKit::isInitialized()) upAt = frame;
    if (Released()) {
      ASSERT_GT(upAt, 120);
      // The services come up after the controller's update; it sees them on the next frame.
      EXPECT_EQ(frame, upAt + 1);
    }
  }
  EXPECT_TRUE(Released());
}

TEST_F(LoadingControllerTest, ActiveConsentScreenHoldsAFullBar) {
  StartServicesAtOnce();
  LoadingController* controller = CreateController();
  auto* consent = eng::GameObject::Create("Consent");
  controller->telvkit_gdpr_ui = consent;
  EXPECT_EQ(FramesUntilRelease(600), 0);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  EXPECT_LE(maxFill, 1.0f);
  consent->SetActive(false);
  EXPECT_EQ(FramesUntilRelease(1), 1);
}

TEST_F(LoadingControllerTest, ConsentScreenActiveBelowAnInactiveParentStillHolds) {
  StartServicesAtOnce();
  LoadingController* controller = CreateController();
  auto* parent = eng::GameObject::Create("Parent");
  auto* consent = eng::GameObject::Create("Consent", parent->GetTransform());
  parent->SetActive(false);
  controller->telvkit_gdpr_ui = consent;
  EXPECT_EQ(FramesUntilRelease(600), 0);
}

TEST_F(LoadingControllerTest, MissingConsentScreenHoldsNothing) {
  StartServicesAtOnce();
  LoadingController* controller = CreateController();
  auto* consent = eng::GameObject::Create("Consent");
  controller->telvkit_gdpr_ui = consent;
  eng::Destroy(consent);
  EXPECT_EQ(FramesUntilRelease(600), 120);
}

TEST_F(LoadingControllerTest, BarFollowsSceneServicesAndTimeAndStopsAtFull) {
  // Services that never start, waited for longer than the test runs.
  CreateController()->telvkitMaxLoadTime = 100;
  // Frame 1: nothing loaded, no time yet. Frame 2: the scene at 0.9 and one frame of time.
  StepFrames(1);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
  StepFrames(1);
  EXPECT_NEAR(fill->FillAmount(), 0.33f * 0.9f + 0.33f / 60.0f, 1e-5f);
  EXPECT_EQ(FramesUntilRelease(300), 0);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  EXPECT_LE(maxFill, 1.0f);
}

TEST_F(LoadingControllerTest, SceneOutsideTheBuildListLoadsNothing) {
  LoadingController* controller = CreateController();
  controller->sceneName = "Nowhere";
  StepFrames(600);
  EXPECT_TRUE(log.Contains("\"Nowhere\" is not in the build list", eng::LogLevel::Error));
  EXPECT_EQ(eng::SceneManager::ActiveScene()->Name(), "Untitled");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
}

}  // namespace
