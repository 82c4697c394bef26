/*
 * Checks the haptic calls against a bridge that records what it is sent and whose answers the
 * tests can set. What the class learns from the bridge is kept between calls until Reset.
 */
#include "core/audio/HapticFeedbackAndroid.h"

#include <gtest/gtest.h>

#include <memory>

#include "services/RecordingAndroidBridge.h"
#include "support/EngineTest.h"

namespace {

using eng::RecordingAndroidBridge;

class HapticFeedbackAndroidTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Install takes over the bridge, and the fixture keeps only a pointer to read its records and
    // set its answers.
    bridge = &eng::AndroidBridge::Install(std::make_unique<RecordingAndroidBridge>());
  }
  RecordingAndroidBridge* bridge = nullptr;
};

TEST_F(HapticFeedbackAndroidTest, EveryModeIsTheVirtualKeyIgnoringTheGlobalSetting) {
  for (const int mode : {0, 1, 5}) {
    EXPECT_TRUE(HapticFeedbackAndroid::Execute(mode));
  }
  ASSERT_EQ(bridge->haptics.size(), 3u);
  for (const auto& call : bridge->haptics) {
    EXPECT_EQ(call.feedbackConstant, 1);
    EXPECT_EQ(call.flags, 2);
  }
  EXPECT_EQ(bridge->constantReads, 3) << "read once";
  bridge->hapticResult = false;
  EXPECT_FALSE(HapticFeedbackAndroid::Execute(0)) << "the platform's answer";
}

TEST_F(HapticFeedbackAndroidTest, SupportNeedsTheViewWithHapticsOn) {
  struct Case {
    bool view, enabled, supported;
  };
  for (const Case& c :
       {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    // Each case changes the bridge's answers, so what was learnt in the case before has to be
    // dropped first.
    HapticFeedbackAndroid::Reset();
    bridge->playerView = c.view;
    bridge->hapticEnabled = c.enabled;
    EXPECT_EQ(HapticFeedbackAndroid::IsSupported(), c.supported);
    // Having looked counts as initialized, even when the answer was no.
    EXPECT_TRUE(HapticFeedbackAndroid::IsInitialized());
  }
  EXPECT_FALSE(HapticFeedbackAndroid::Execute(0)) << "no view to vibrate";
}

}  // namespace
