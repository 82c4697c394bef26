/*
 * Drives the SDK through its start-up: Begin takes the credentials, and then the remote
 * configuration, the consent screen, the platform and the mediation each answer through a callback
 * on a later frame. The settings a test passes in decide the outcomes and delays, and stepping
 * frames at 60 a second moves the time on. Consent and the cached configuration are kept by
 * PublisherSdkStorage, which several tests read directly. Reset comes between two calls of Begin
 * within one run.
 */
#include "services/PublisherSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/Engine.h"
#include "services/PublisherSdkAds.h"
#include "services/PublisherSdkStorage.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

// Well formed in every field: Begin logs no warning for these, which the last test relies on.
const PublisherSdkCredentials kKeys{"qwertyu", "S3cretS3cretS3cretS3cretS3cret00",
                                    "ATTRIBUTIONKEY000000000000000042", "2.1"};

class PublisherSdkTest : public test::EngineTest {
 protected:
  void Use(PublisherSdkSettings settings) { PublisherSdk::SetSettings(std::move(settings)); }

  // Frames until `done` is set, at most `limit`.
  template <class Done>
  int FramesUntil(const Done& done, int limit = 1200) {
    int frames = 0;
    while (!done() && frames < limit) {
      StepFrames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(PublisherSdkTest, RemoteConfigFetchOutcomes) {
  struct Case {
    const char* outcome;
    float timeout;
    bool answers;    // within 20 s
    bool delivered;  // a document, which is then cached
  };
  // A hanging fetch is ended by its timeout: with 2 it answers empty-handed after 2 s, while 0
  // sets no timeout and no answer comes at all.
  const Case cases[] = {{"success", 10, true, true},
                        {"failure", 10, true, false},
                        {"hang", 2, true, false},
                        {"hang", 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outcome) + " timeout " + std::to_string(c.timeout));
    // Overwrites the copy cached by an earlier case; otherwise "failure" would still find the
    // document left by "success".
    PublisherSdkStorage::SetRemoteConfig("", Json());
    PublisherSdk::Reset();
    PublisherSdkSettings settings;
    settings.remote_config.outcome = c.outcome;
    settings.remote_config.timeout_seconds = c.timeout;
    settings.remote_config.game_settings = Json{{"rate_popup_level", 4}};
    Use(settings);
    PublisherSdk::Begin(kKeys);
    // Counted rather than flagged, so a second answer, such as a timeout firing after a failure,
    // would show up as 2.
    int answers = 0;
    std::optional<Json> got;
    PublisherSdk::FetchRemoteConfig([&](std::optional<Json> config) {
      ++answers;
      got = std::move(config);
    });
    // 1200 frames are 20 s, longer than the longest timeout of 10 s.
    StepFrames(20 * 60);
    EXPECT_EQ(answers, c.answers ? 1 : 0);
    EXPECT_EQ(got.has_value(), c.delivered);
    if (c.delivered) {
      // The configured settings arrive wrapped in a document, under the key "game_settings".
      EXPECT_EQ(got->dump(), R"({"game_settings":{"rate_popup_level":4}})");
    }
    EXPECT_EQ(PublisherSdk::CachedRemoteConfig().has_value(), c.delivered);
  }
}

TEST_F(PublisherSdkTest, TheCachedConfigurationBelongsToOneAppKeyAndVersion) {
  PublisherSdk::Begin(kKeys);
  bool done = false;
  PublisherSdk::FetchRemoteConfig([&](std::optional<Json>) { done = true; });
  FramesUntil([&] { return done; });
  // After a restart the cached copy can only come from disk.
  Engine::Shutdown();
  Restart(FixtureContent());
  PublisherSdk::Begin(kKeys);
  EXPECT_TRUE(PublisherSdk::CachedRemoteConfig().has_value());
  PublisherSdk::Reset();
  PublisherSdkCredentials next = kKeys;
  // Only the version differs from the keys that filled the cache, so the missing copy below shows
  // that the version alone separates them.
  next.appVersion = "2.2";
  PublisherSdk::Begin(next);
  EXPECT_FALSE(PublisherSdk::CachedRemoteConfig().has_value());
}

TEST_F(PublisherSdkTest, AnAnswerWithoutGameSettingsKeepsTheCachedCopy) {
  PublisherSdk::Begin(kKeys);
  // Serves the given value and waits for the answer. The wait matters, because the callback holds
  // a reference to the local `done`.
  const auto fetch = [&](Json gameSettings) {
    PublisherSdkSettings settings;
    settings.remote_config.game_settings = std::move(gameSettings);
    Use(settings);
    bool done = false;
    PublisherSdk::FetchRemoteConfig([&](std::optional<Json>) { done = true; });
    FramesUntil([&] { return done; });
  };
  fetch(Json{{"rate_popup_level", 4}});
  // A null and a plain string: neither is an object of settings, so neither may replace the copy
  // cached by the first fetch.
  for (const Json& served : {Json(), Json("not settings")}) {
    SCOPED_TRACE(served.dump());
    fetch(served);
    const std::optional<Json> cached = PublisherSdk::CachedRemoteConfig();
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->dump(), R"({"game_settings":{"rate_popup_level":4}})");
  }
}

TEST_F(PublisherSdkTest, ConsentScreenOpensOnlyWhenRequiredAndUnanswered) {
  PublisherSdkSettings settings;
  settings.consent.required = true;
  settings.consent.answer = "grant";
  settings.consent.answer_after_seconds = 1;
  Use(settings);
  int opened = 0;
  bool done = false;
  PublisherSdk::SettleConsent([&] { ++opened; }, [&] { done = true; });
  // The screen opens on a later frame, not inside the call.
  EXPECT_FALSE(PublisherSdk::IsConsentScreenOpen());
  StepFrames(1);
  EXPECT_TRUE(PublisherSdk::IsConsentScreenOpen());
  EXPECT_EQ(opened, 1);
  // The answer is due 1 s, or 60 frames, after the screen opened: 59 are one short and the next
  // step completes them.
  StepFrames(59);
  EXPECT_FALSE(done);
  StepFrames(1);
  EXPECT_TRUE(done);
  EXPECT_FALSE(PublisherSdk::IsConsentScreenOpen());
  EXPECT_EQ(PublisherSdkStorage::Consent(), PublisherSdkConsent::Granted);
  // Answered once, never asked again.
  done = false;
  // Consent is now stored as Granted, so this call goes on to its second callback without opening
  // the screen, and `opened` stays at 1.
  PublisherSdk::SettleConsent([&] { ++opened; }, [&] { done = true; });
  StepFrames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(opened, 1);
}

TEST_F(PublisherSdkTest, APlayerWhoDoesNotAnswerHoldsTheConsentScreenOpen) {
  PublisherSdkSettings settings;
  settings.consent.required = true;
  settings.consent.answer = "none";
  Use(settings);
  int done = 0;
  // Both callers wait on the same screen, and one answer releases them both. The callback for the
  // opening may be null.
  PublisherSdk::SettleConsent(nullptr, [&] { ++done; });
  PublisherSdk::SettleConsent(nullptr, [&] { ++done; });
  StepFrames(600);
  EXPECT_TRUE(PublisherSdk::IsConsentScreenOpen());
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(PublisherSdk::AnswerConsent(false));
  // No frame is stepped in between: the waiting callbacks run inside AnswerConsent.
  EXPECT_EQ(done, 2);
  // With the screen closed the answer is refused, so the stored Denied is not overwritten.
  EXPECT_FALSE(PublisherSdk::AnswerConsent(true));
  EXPECT_EQ(PublisherSdkStorage::Consent(), PublisherSdkConsent::Denied);
}

TEST_F(PublisherSdkTest, StartUpStepsAnswerAfterTheirTimesAndStartTheAds) {
  PublisherSdkSettings settings;
  settings.startup.platform_seconds = 0.5f;
  settings.startup.mediation_seconds = 0.25f;
  Use(settings);
  bool platform = false;
  bool mediation = false;
  PublisherSdk::InitializePlatform([&] { platform = true; });
  // 0.5 s at 60 frames a second is 30 frames; the mediation's 0.25 s below is 15.
  EXPECT_EQ(FramesUntil([&] { return platform; }), 30);
  PublisherSdk::StartMediation([&] { mediation = true; });
  // Asking for the mediation does not start the ads; they are started by the time its callback has
  // run.
  EXPECT_FALSE(PublisherSdkAds::IsStarted());
  EXPECT_EQ(FramesUntil([&] { return mediation; }), 15);
  EXPECT_TRUE(PublisherSdkAds::IsStarted());
}

TEST_F(PublisherSdkTest, KeysAreCheckedButNeverWrittenAnywhere) {
  PublisherSdk::Begin(PublisherSdkCredentials{"BadKey", "short", "lowercase", "1.0"});
  // One warning for each of the three malformed keys; the version draws none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  PublisherSdk::Reset();
  log.Clear();
  PublisherSdk::Begin(kKeys);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  bool done = false;
  // A successful fetch makes the SDK write its cache, so there is a file to search for the keys.
  PublisherSdk::FetchRemoteConfig([&](std::optional<Json>) { done = true; });
  FramesUntil([&] { return done; });
  std::ostringstream files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
    if (entry.is_regular_file()) files << std::ifstream(entry.path()).rdbuf();
  }
  for (const std::string& secret : {kKeys.appKey, kKeys.appSecret, kKeys.attributionKey,
                                    std::string("BadKey"), std::string("short")}) {
    for (const LogLine& line : log.Lines())
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    EXPECT_EQ(files.str().find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace eng
