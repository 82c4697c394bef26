#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/LogCapture.h"

namespace test {

// A fresh engine per test: fresh static state, a temporary data folder, a fixed frame step of
// 1/60 s and seed 0. The content folder is the tests' own fixtures unless a test names another.
class EngineTest : public ::testing::Test {
 protected:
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
