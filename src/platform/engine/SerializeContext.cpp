#include "engine/SerializeContext.h"

#include <fmt/format.h>

namespace eng {

// Every key read is pushed, and almost none end up in a problem line: kept cheap.
void ReadContext::Push(std::string_view key) {
  std::string& part = path_.emplace_back();
  part.reserve(key.size() + 1);
  part += '.';
  part += key;
}

void ReadContext::Push(size_t index) {
  path_.push_back(fmt::format("[{}]", index));
}

std::string ReadContext::Path() const {
  std::string p;
  for (const std::string& s : path_)
    p += s;
  if (!p.empty() && p[0] == '.') p.erase(0, 1);
  return p;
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
