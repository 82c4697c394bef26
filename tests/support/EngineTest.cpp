/*
 * Gives each test an engine and a data folder of its own. SetUp makes the folder and Restart
 * starts the engine on it, so a test that restarts on other content keeps its data. TearDown shuts
 * the engine down before it resets the static state and deletes the folder.
 */
#include "support/EngineTest.h"

#include <unistd.h>

#include <atomic>

#include "engine/Engine.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"

namespace test {
namespace {

std::filesystem::path NewDataFolder() {
  static std::atomic<int> counter{0};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  // A slash, as in the names of parameterised tests, would split the folder name: Suite/0.Name
  // becomes Suite_0.Name.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  auto dir =
      std::filesystem::temp_directory_path() /
      ("sniper-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

std::filesystem::path EngineTest::FixtureContent() {
  return std::filesystem::path(SNIPER_FIXTURES_DIR) / "content";
}

std::filesystem::path EngineTest::ShippedContent() {
  return SNIPER_CONTENT_DIR;
}

void EngineTest::SetUp() {
  data_ = NewDataFolder();
  Restart(FixtureContent());
}

void EngineTest::Restart(const std::filesystem::path& content) {
  eng::EngineConfig config;
  config.contentFolder = content;
  config.dataFolder = data_;
  ASSERT_TRUE(eng::Engine::Init(config));
  eng::Time::SetUtcNow(kStartUtc);
}

void EngineTest::TearDown() {
  eng::Engine::Shutdown();
  eng::ResetRegistry::ResetAll();
  // With an error code passed in, a failed delete does not throw out of TearDown.
  std::error_code ec;
  std::filesystem::remove_all(data_, ec);
}

void EngineTest::StepFrames(int frames) {
  eng::Engine::RunFrames(frames);
}

void EngineTest::StepSeconds(double seconds) {
  eng::Engine::RunSeconds(seconds);
}

}  // namespace test
