#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/EngineTest.h"

namespace {

// The built command itself, run as a player runs it.
class SniperCommandTest : public test::EngineTest {
 protected:
  static std::filesystem::path Binary() {
    return std::filesystem::path(SNIPER_BINARY_DIR) / "app" / "sniper";
  }

  std::string LogText() const {
    std::ifstream in(DataFolder() / "sniper.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Waits for the line, for at most a minute of wall time (a sanitizer build is slow).
  bool WaitForLog(const std::string& line) const {
    for (int i = 0; i < 600; ++i) {
      if (LogText().find(line) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
};

TEST_F(SniperCommandTest, AnInterruptedRunEndsLikeALeftApp) {
  if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "no " << Binary();
  const std::string data = DataFolder().string();
  const std::string content = ShippedContent().string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execl(Binary().c_str(), "sniper", "--data", data.c_str(), "--content", content.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  const bool reached = WaitForLog("New saved game created");
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(reached) << LogText();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string log = LogText();
  EXPECT_NE(log.find("sniper: interrupted"), std::string::npos) << log;
  EXPECT_NE(log.find("sniper: stopped after"), std::string::npos) << log;
}

}  // namespace
