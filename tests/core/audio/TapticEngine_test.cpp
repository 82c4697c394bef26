/*
 * Drives TapticEngine's static trigger functions against a recording Android bridge and checks how
 * many pulses reach the platform and with which constants. A pulse has to pass the player's
 * setting in Var::save, the remote taptic_enabled value and what the device reports. The setting
 * is looked at for every pulse, while support is decided at the first one and then kept in static
 * state. A test that needs a new decision while it runs therefore resets both TapticEngine and
 * HapticFeedbackAndroid first.
 */
#include "core/audio/TapticEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/GameFixture.h"
#include "core/Var.h"
#include "core/audio/HapticFeedbackAndroid.h"
#include "monetization/TelvKit.h"
#include "services/Device.h"
#include "services/PublisherSdk.h"
#include "services/RecordingAndroidBridge.h"

namespace {

using eng::RecordingAndroidBridge;

class TapticEngineTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Var::save.emplace();
    // Ownership moves into Install, so this raw pointer is to be used only until another bridge is
    // installed.
    bridge = &eng::AndroidBridge::Install(std::make_unique<RecordingAndroidBridge>());
  }

  size_t Pulses() const { return bridge->haptics.size(); }

  RecordingAndroidBridge* bridge = nullptr;
};

// A phone whose platform calls throw.
class ThrowingBridge : public RecordingAndroidBridge {
 public:
  bool PerformHapticFeedback(int, int) override { throw std::runtime_error("DeadObjectException"); }
};

TEST_F(TapticEngineTest, EveryStrengthGivesTheSamePulse) {
  for (const int strength : {-1, 0, 1, 2, 3}) {
    SCOPED_TRACE(strength);
    // Cleared on each pass, so that the count below belongs to one strength alone; the ASSERT then
    // guards the access to haptics[0].
    bridge->haptics.clear();
    TapticEngine::Trigger(strength);
    ASSERT_EQ(Pulses(), 1u);
    EXPECT_EQ(bridge->haptics[0].feedbackConstant, 1) << "VIRTUAL_KEY";
    EXPECT_EQ(bridge->haptics[0].flags, 2) << "FLAG_IGNORE_GLOBAL_SETTING";
  }
  for (void (*trigger)() :
       {&TapticEngine::TriggerLight, &TapticEngine::TriggerMedium, &TapticEngine::TriggerHeavy,
        &TapticEngine::TriggerWarning, &TapticEngine::TriggerError, &TapticEngine::TriggerSuccess,
        &TapticEngine::TriggerSelectionChange}) {
    bridge->haptics.clear();
    trigger();
    EXPECT_EQ(Pulses(), 1u);
  }
}

TEST_F(TapticEngineTest, ThePlayersSettingIsReadAtEveryPulse) {
  Var::save->settings.taptic_enabled = false;
  TapticEngine::TriggerHeavy();
  EXPECT_EQ(Pulses(), 0u);
  // Zero reads and queries show that the setting is checked before the device is asked anything.
  EXPECT_EQ(bridge->constantReads, 0) << "no platform call at all";
  EXPECT_EQ(bridge->enabledQueries, 0);
  Var::save->settings.taptic_enabled = true;
  TapticEngine::TriggerHeavy();
  EXPECT_EQ(Pulses(), 1u);
  Var::save->settings.taptic_enabled = false;
  TapticEngine::TriggerHeavy();
  // The recorder is not cleared in this test: off, on, off adds 0, 1 and 0 pulses, which leaves
  // the total at 1.
  EXPECT_EQ(Pulses(), 1u);
}

TEST_F(TapticEngineTest, BeforeTheSaveIsLoadedANewSavesSettingHolds) {
  // With no save to read, the default of a new save applies, and there taptic_enabled is true.
  Var::save.reset();
  TapticEngine::TriggerLight();
  EXPECT_EQ(Pulses(), 1u);
}

TEST_F(TapticEngineTest, RemoteOffAtTheFirstPulseMeansNoPulses) {
  // Has to come before the first trigger, because that is when the remote value is taken into the
  // support decision.
  UseRemote({{"taptic_enabled", 0}});
  TapticEngine::TriggerLight();
  TapticEngine::TriggerHeavy();
  EXPECT_EQ(Pulses(), 0u);
  EXPECT_FALSE(TapticEngine::isHapticSupported());
}

TEST_F(TapticEngineTest, SupportIsDecidedOnceForTheProcess) {
  // The fetched configuration turns haptics off, but only after the first pulse.
  eng::PublisherSdkSettings settings;
  settings.startup.platform_seconds = 0;
  settings.startup.mediation_seconds = 0;
  // The configuration arrives after one second: the first pulse at time zero does not see it, and
  // stepping two seconds goes past the fetch.
  settings.remote_config.delay_seconds = 1;
  settings.remote_config.game_settings = {{"taptic_enabled", 0}};
  eng::PublisherSdk::SetSettings(settings);
  TelvKit::init(TelvKitConfig{});
  TapticEngine::TriggerLight();
  StepSeconds(2);
  // Proves that the 0 really arrived; without this the later pulses would show nothing about the
  // kept decision.
  ASSERT_EQ(TelvKit::gameConfig().taptic_enabled, 0);
  TapticEngine::TriggerLight();
  TapticEngine::TriggerLight();
  EXPECT_EQ(Pulses(), 3u);
  EXPECT_EQ(bridge->enabledQueries, 1) << "the device is asked once";
  EXPECT_EQ(bridge->constantReads, 3) << "the constants are read once";
}

TEST_F(TapticEngineTest, ADeviceThatCannotVibrateNeverPulses) {
  struct Case {
    const char* name;
    eng::RuntimePlatform platform;
    bool view, enabled;
  };
  const Case cases[] = {
      {"not Android", eng::RuntimePlatform::IPhonePlayer, true, true},
      {"no player view", eng::RuntimePlatform::Android, false, true},
      {"the view has haptics off", eng::RuntimePlatform::Android, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both classes keep what they learned from the device, so without these resets the later cases
    // would reuse the first case's answer.
    TapticEngine::Reset();
    HapticFeedbackAndroid::Reset();
    eng::Device::SetPlatform(c.platform);
    bridge->playerView = c.view;
    bridge->hapticEnabled = c.enabled;
    TapticEngine::TriggerMedium();
    EXPECT_FALSE(TapticEngine::isHapticSupported());
    // Making the view capable afterwards must not bring the pulses back, since the negative
    // decision is kept as well.
    bridge->playerView = bridge->hapticEnabled = true;
    TapticEngine::TriggerMedium();
    EXPECT_EQ(Pulses(), 0u);
  }
}

TEST_F(TapticEngineTest, FailingPlatformCallsAreSwallowed) {
  eng::AndroidBridge::Install(std::make_unique<ThrowingBridge>());
  EXPECT_NO_THROW(TapticEngine::Trigger(2));
  // A call that throws costs only its own pulse; support stays on and the next trigger tries
  // again.
  EXPECT_TRUE(TapticEngine::isHapticSupported());
  EXPECT_NO_THROW(TapticEngine::Trigger(1));
}

}  // namespace
