/*
 * Reads memory, processor and graphics figures into one static record. Getters and setters alike
 * go through Get, which fills the record when it is first needed; Reset only clears the read flag,
 * so the next access reads the machine again. A figure that cannot be found or parsed ends up as
 * 0, not as an error.
 */
#include "services/SystemInfo.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/ResetRegistry.h"

namespace eng {
namespace {

// The comma expression registers Reset while statics are initialised; the constant only gives that
// call a place to run.
const bool kSystemInfoReset = (ResetRegistry::Add(&SystemInfo::Reset), true);

// The number after the colon of the first line starting with `key`; 0 when absent.
double FieldOf(const std::filesystem::path& file, const std::string& key, bool largest) {
  std::ifstream in(file);
  std::string line;
  double best = 0;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream number(line.substr(colon + 1));
    double value = 0;
    if (!(number >> value)) continue;
    // With `largest` the scan goes on to the last line: cpuinfo has one "cpu MHz" line per core,
    // and the fastest wins.
    if (!largest) return value;
    best = std::max(best, value);
  }
  return best;
}

double NumberIn(const std::filesystem::path& file) {
  std::ifstream in(file);
  double value = 0;
  in >> value;
  return in ? value : 0;
}

int GraphicsMemoryOf(const std::filesystem::path& root) {
  std::error_code ec;
  double bytes = 0;
  // Passing the error code makes a missing directory an empty range, not an exception; entries
  // without the file count as 0.
  for (const auto& card : std::filesystem::directory_iterator(root / "sys/class/drm", ec))
    bytes = std::max(bytes, NumberIn(card.path() / "device/mem_info_vram_total"));
  // Bytes to megabytes: 8589934592 becomes 8192.
  return static_cast<int>(bytes / (1024 * 1024));
}

int ProcessorFrequencyOf(const std::filesystem::path& root) {
  // The top speed the cores may reach, as phones report it; else the speed they run at now.
  std::error_code ec;
  double khz = 0;
  for (const auto& cpu : std::filesystem::directory_iterator(root / "sys/devices/system/cpu", ec))
    khz = std::max(khz, NumberIn(cpu.path() / "cpufreq/cpuinfo_max_freq"));
  // cpufreq reports kilohertz, so 3600000 becomes 3600; cpuinfo below is in megahertz already.
  if (khz > 0) return static_cast<int>(khz / 1000);
  return static_cast<int>(FieldOf(root / "proc/cpuinfo", "cpu MHz", true));
}

}  // namespace

SystemInfo::Values& SystemInfo::Storage() {
  static Values values;
  return values;
}

SystemInfo::Values& SystemInfo::Get() {
  if (!Storage().read) ReadMachine("/");
  return Storage();
}

void SystemInfo::ReadMachine(const std::filesystem::path& root) {
  Values& v = Storage();
  // Marks the record as filled, so values read from a fake root stay and Get does not replace them
  // with this machine's.
  v.read = true;
  // MemTotal is in kilobytes: 16777216 becomes 16384.
  v.systemMemory = static_cast<int>(FieldOf(root / "proc/meminfo", "MemTotal", false) / 1024);
  v.processorFrequency = ProcessorFrequencyOf(root);
  v.graphicsMemory = GraphicsMemoryOf(root);
  v.processorCount = static_cast<int>(std::thread::hardware_concurrency());
}

int SystemInfo::GraphicsMemorySize() {
  return Get().graphicsMemory;
}
int SystemInfo::SystemMemorySize() {
  return Get().systemMemory;
}
int SystemInfo::ProcessorFrequency() {
  return Get().processorFrequency;
}
int SystemInfo::ProcessorCount() {
  return Get().processorCount;
}

void SystemInfo::SetGraphicsMemorySize(int megabytes) {
  // Get reads the machine before the first assignment; otherwise that read would come later and
  // overwrite the value set here.
  Get().graphicsMemory = megabytes;
}
void SystemInfo::SetSystemMemorySize(int megabytes) {
  Get().systemMemory = megabytes;
}
void SystemInfo::SetProcessorFrequency(int megahertz) {
  Get().processorFrequency = megahertz;
}
void SystemInfo::SetProcessorCount(int count) {
  Get().processorCount = count;
}

void SystemInfo::Reset() {
  Storage().read = false;
}

}  // namespace eng
