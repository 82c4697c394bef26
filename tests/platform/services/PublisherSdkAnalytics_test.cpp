/*
 * Checks that tracked events are held in memory while the engine runs and are also appended to a
 * log file as JSON lines, which ReadLog turns back into events. The test tracks three events,
 * restarts the engine over the same data folder, tracks a fourth and then reads the whole log.
 */
#include "services/PublisherSdkAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace eng {
namespace {

class PublisherSdkAnalyticsTest : public test::EngineTest {};

TEST_F(PublisherSdkAnalyticsTest, EveryEventIsKeptAndLoggedAsOneJsonLine) {
  StepFrames(3);
  const int64_t frame = Time::FrameCount();
  PublisherSdkAnalytics::Track("level_started", Json{{"level", 4}});
  // 0xFF cannot occur in valid UTF-8, so the logged text read back further down has U+FFFD (EF BF
  // BD) in its place.
  PublisherSdkAnalytics::Track("click", Json{{"name", "bad \xFF byte"}});
  PublisherSdkAnalytics::Track("premium_enabled");
  ASSERT_EQ(PublisherSdkAnalytics::Events().size(), 3u);
  EXPECT_EQ(PublisherSdkAnalytics::Events("level_started").at(0).params.dump(), R"({"level":4})");
  EXPECT_EQ(PublisherSdkAnalytics::Events("level_started").at(0).frame, frame);

  std::ifstream in(PublisherSdkAnalytics::LogFile());
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, R"({"event":"level_started","params":{"level":4},"frame":)" +
                       std::to_string(frame) + "}");

  // The file outlives the process; the in-memory list does not.
  Engine::Shutdown();
  Restart(FixtureContent());
  EXPECT_TRUE(PublisherSdkAnalytics::Events().empty());
  PublisherSdkAnalytics::Track("level_completed", Json{{"level", 4}, {"score", 0}});
  const auto logged = PublisherSdkAnalytics::ReadLog(PublisherSdkAnalytics::LogFile());
  // Three events from before the restart plus one after it: the log is appended to, not truncated.
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_EQ(logged[1].params["name"], "bad \xEF\xBF\xBD byte");
  EXPECT_EQ(logged[2].name, "premium_enabled");
  EXPECT_EQ(logged[3].name, "level_completed");
}

}  // namespace
}  // namespace eng
