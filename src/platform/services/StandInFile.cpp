#include "services/StandInFile.h"

namespace eng {

void StandInFile::CheckWord(std::string& value, std::string_view key,
                            std::initializer_list<const char*> words, const char* fallback,
                            const std::filesystem::path& file) {
  for (const char* w : words) {
    if (value == w) return;
  }
  // The warning comes before the assignment because it quotes the rejected value.
  Log::Warning("{}: {}: unknown value \"{}\", using \"{}\"", file.string(), key, value, fallback);
  value = fallback;
}

void StandInFile::CheckSeconds(float& value, std::string_view key,
                               const std::filesystem::path& file) {
  if (value < 0) {
    Log::Warning("{}: {}: {} seconds is negative, using 0", file.string(), key, value);
    value = 0;
  } else if (value > kMaxSeconds) {
    Log::Warning("{}: {}: {} seconds is more than {}, using {}", file.string(), key, value,
                 kMaxSeconds, kMaxSeconds);
    value = kMaxSeconds;
  }
}

}  // namespace eng
