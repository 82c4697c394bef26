#pragma once

#include <filesystem>

namespace eng {

// What the device has, for the graphics quality test. The values are the machine's own where it
// tells them (system memory from /proc/meminfo, processor frequency from cpufreq or
// /proc/cpuinfo, processor count from the standard library, graphics memory from the DRM driver)
// and 0 where it does not; tests set them.
class SystemInfo {
 public:
  // Megabytes.
  static int GraphicsMemorySize();
  static int SystemMemorySize();
  // Megahertz, the fastest core's top speed.
  static int ProcessorFrequency();
  static int ProcessorCount();

  static void SetGraphicsMemorySize(int megabytes);
  static void SetSystemMemorySize(int megabytes);
  static void SetProcessorFrequency(int megahertz);
  static void SetProcessorCount(int count);

  // Reads the machine again from `root` ("/" for this machine; a test may point at a fake tree
  // holding proc/meminfo, proc/cpuinfo, sys/...).
  static void ReadMachine(const std::filesystem::path& root);

  // Back to the machine's own values.
  static void Reset();

 private:
  struct Values {
    int graphicsMemory = 0;
    int systemMemory = 0;
    int processorFrequency = 0;
    int processorCount = 0;
    bool read = false;
  };
  // The values, read from this machine on first use.
  static Values& Get();
  static Values& Storage();
};

}  // namespace eng
