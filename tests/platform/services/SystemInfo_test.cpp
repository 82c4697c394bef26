/*
 * Checks the hardware figures: read from the real machine, read from a folder laid out like
 * Linux's /proc and /sys, and set by hand for tests. ReadMachine takes the root of that layout, so
 * the test can write the files it parses.
 */
#include "services/SystemInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "support/EngineTest.h"

namespace {

using eng::SystemInfo;

class SystemInfoTest : public test::EngineTest {
 protected:
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
};

TEST_F(SystemInfoTest, ReadsTheMachineAndTakesTestValues) {
  EXPECT_EQ(SystemInfo::ProcessorCount(), static_cast<int>(std::thread::hardware_concurrency()));
  EXPECT_GT(SystemInfo::SystemMemorySize(), 0);

  const std::filesystem::path root = DataFolder() / "machine";
  Write(root / "proc/meminfo", "MemTotal:        3915776 kB\nMemFree:  1 kB\n");
  Write(root / "proc/cpuinfo", "cpu MHz\t\t: 1800.5\ncpu MHz\t\t: 2400.0\n");
  Write(root / "sys/class/drm/card0/device/mem_info_vram_total", "805306368\n");
  SystemInfo::ReadMachine(root);
  // Sizes come out in megabytes: 3915776 kB / 1024 = 3824, and 805306368 bytes / 1048576 = 768.
  EXPECT_EQ(SystemInfo::SystemMemorySize(), 3824);
  EXPECT_EQ(SystemInfo::ProcessorFrequency(), 2400);
  EXPECT_EQ(SystemInfo::GraphicsMemorySize(), 768);

  // A phone reports the cores' top speed; it wins over the speed they run at now.
  Write(root / "sys/devices/system/cpu/cpu3/cpufreq/cpuinfo_max_freq", "1600000\n");
  // This file is in kHz, so 1600000 gives 1600 MHz. It is lower than the 2400 read before, which
  // shows that it takes precedence rather than the higher figure winning.
  SystemInfo::ReadMachine(root);
  EXPECT_EQ(SystemInfo::ProcessorFrequency(), 1600);

  SystemInfo::SetGraphicsMemorySize(512);
  SystemInfo::SetSystemMemorySize(2048);
  SystemInfo::SetProcessorFrequency(1600);
  SystemInfo::SetProcessorCount(3);
  EXPECT_EQ(SystemInfo::GraphicsMemorySize(), 512);
  EXPECT_EQ(SystemInfo::ProcessorCount(), 3);

  // A restart drops the values set by hand and goes back to the real machine.
  Restart(FixtureContent());
  EXPECT_EQ(SystemInfo::ProcessorCount(), static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace
