#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/LogCapture.h"

namespace test {

// A fresh engine per test: fresh static state, a temporary data folder, a fixed frame step of
// 1/60 s, seed 0 and a calendar clock that starts at a fixed instant (kStartUtc). The content
// folder is the tests' own fixtures unless a test names another.
class EngineTest : public ::testing::Test {
 protected:
  // 2023-11-14 22:13:20 UTC.
  static constexpr double kStartUtc = 1700000000;

  void SetUp() override;
  void TearDown() override;

  // Starts the engine again on another content folder (e.g. the shipped content).
  void Restart(const std::filesystem::path& content);

  void StepFrames(int frames);
  void StepSeconds(double seconds);

  static std::filesystem::path FixtureContent();
  static std::filesystem::path ShippedContent();
  const std::filesystem::path& DataFolder() const { return data_; }

  eng::LogCapture log;

 private:
  std::filesystem::path data_;
};

}  // namespace test
