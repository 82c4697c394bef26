#include "engine/SerializeContext.h"

#include <charconv>

namespace eng {

// Every key read is pushed, and almost none end up in a problem line: kept cheap.
void ReadContext::Push(std::string_view key) {
  marks_.push_back(path_.size());
  path_ += '.';
  path_ += key;
}

void ReadContext::Push(size_t index) {
  marks_.push_back(path_.size());
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof(digits), index).ptr;
  path_ += '[';
  path_.append(digits, end);
  path_ += ']';
}

std::string ReadContext::Path() const {
  const std::string_view p = path_;
  return std::string(!p.empty() && p[0] == '.' ? p.substr(1) : p);
}

void ReadContext::Problem(std::string_view what) {
  ProblemAt(Path(), what);
}

void ReadContext::ProblemAt(std::string_view at, std::string_view what) {
  std::string line = source_.empty() ? std::string() : source_ + ": ";
  if (!at.empty()) line += std::string(at) + ": ";
  line += what;
  problems_.push_back(std::move(line));
}

}  // namespace eng
