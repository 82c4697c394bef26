#include "services/StandInFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace eng {

std::optional<std::string> StandInFile::ReadText(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

bool StandInFile::WriteAtomically(const std::filesystem::path& file, std::string_view text,
                                  std::string_view owner) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  temp += ".tmp";
  bool ok = false;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
         ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
  }
  if (ok && std::rename(temp.c_str(), file.c_str()) == 0) return true;
  std::filesystem::remove(temp, ec);
  Log::Error("{}: could not write {}", owner, file.string());
  return false;
}

void StandInFile::CheckWord(std::string& value, std::string_view key,
                            std::initializer_list<const char*> words, const char* fallback,
                            const std::filesystem::path& file) {
  for (const char* w : words) {
    if (value == w) return;
  }
  Log::Warning("{}: {}: unknown value \"{}\", using \"{}\"", file.string(), key, value, fallback);
  value = fallback;
}

void StandInFile::CheckSeconds(float& value, std::string_view key,
                               const std::filesystem::path& file) {
  if (value >= 0) return;
  Log::Warning("{}: {}: {} seconds is negative, using 0", file.string(), key, value);
  value = 0;
}

void StandInFile::MoveAside(const std::filesystem::path& file, std::string_view owner) {
  std::filesystem::path damaged = file;
  damaged += ".damaged";
  std::error_code ec;
  std::filesystem::rename(file, damaged, ec);
  Log::Warning("{}: {} could not be read; moved to {} and starting over", owner, file.string(),
               damaged.string());
}

}  // namespace eng
