// The sniper command's arguments: the input's NUL-separated pieces are the words after the
// program name. Whatever they are, the result is options within their bounds or a message and
// exit code 2 (0 for help).

#include <vector>

#include "CommandLine.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"sniper"};
  std::string_view text = fuzz::Text(data, size);
  while (!text.empty()) {
    const size_t end = std::min(text.find('\0'), text.size());
    words.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  std::vector<const char*> argv;
  for (const std::string& w : words)
    argv.push_back(w.c_str());
  const CommandLineResult result = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(),
                                                      SNIPER_CONTENT_DIR, nullptr, "/home/player");
  if (result.options) {
    const CommandLine& o = *result.options;
    if (o.fps < 1 || o.fps > 1000 || (o.frames && (*o.frames < 0 || *o.frames > o.kMaxFrames)) ||
        (o.seconds && !(*o.seconds >= 0 && *o.seconds <= o.kMaxSeconds)) || o.data.empty())
      fuzz::Broken("an option out of its bounds");
  } else if (result.exitCode != 2 && result.exitCode != 0) {
    fuzz::Broken("a refusal with an unexpected exit code");
  } else if (result.message.empty()) {
    fuzz::Broken("a refusal without a message");
  }
  return 0;
}
