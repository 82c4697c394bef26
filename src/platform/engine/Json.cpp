#include "engine/Json.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {
namespace {

// Builds the document as the library's own reader does, with three differences: nesting stops at
// kMaxJsonDepth (everything that walks a document recurses), a key is found through a hash index
// once an object is large, where the ordered object's own lookup scans every key, and each
// container gathers its values aside and is made whole when it closes. The ordered object's
// entries have const keys, so growing it in place would copy every value read so far, subtrees
// and all.
class SaxBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit SaxBuilder(Json& root) : root_(root) {}

  std::string why;

  bool null() override { return Add(Json(nullptr)); }
  bool boolean(bool value) override { return Add(Json(value)); }
  bool number_integer(number_integer_t value) override { return Add(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Add(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Add(Json(value)); }
  bool string(string_t& value) override { return Add(Json(std::move(value))); }
  bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(true); }
  bool key(string_t& key) override {
    key_ = std::move(key);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    // The library's message names the place and the token read; a token can be a whole damaged
    // text, so a log line keeps only its start, in plain ASCII.
    constexpr size_t kMaxWhy = 200;
    std::string_view what = error.what();
    // "[json.exception.parse_error.101] parse error at ...": the tag says nothing to a reader.
    if (what.starts_with("[json.exception."))
      what.remove_prefix(std::min(what.size(), what.find("] ") + 2));
    why.clear();
    for (const char c : what.substr(0, kMaxWhy))
      why += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    if (what.size() > kMaxWhy) why += "...";
    return false;
  }

 private:
  // Below this many keys a scan is cheaper than keeping an index.
  static constexpr size_t kIndexFrom = 16;

  // A container being read. Frames are kept between containers so that their storage is reused.
  struct Frame {
    bool object = false;
    // Where the container goes in the object that holds it.
    std::string key;
    Json::array_t values;
    std::vector<std::pair<std::string, Json>> entries;
    std::unordered_map<std::string, size_t> index;
  };

  // A repeated key keeps its place and takes the later value, as the library's reader does.
  static void Put(Frame& frame, std::string key, Json value) {
    std::vector<std::pair<std::string, Json>>& entries = frame.entries;
    size_t at = entries.size();
    if (entries.size() < kIndexFrom) {
      for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first == key) at = i;
      }
    } else {
      if (frame.index.empty()) {
        for (size_t i = 0; i < entries.size(); ++i)
          frame.index.emplace(entries[i].first, i);
      }
      at = frame.index.emplace(key, entries.size()).first->second;
    }
    if (at < entries.size()) {
      entries[at].second = std::move(value);
      return;
    }
    entries.emplace_back(std::move(key), std::move(value));
  }

  bool Add(Json value) {
    if (depth_ == 0) {
      root_ = std::move(value);
      return true;
    }
    Frame& top = frames_[depth_ - 1];
    if (top.object) {
      Put(top, std::move(key_), std::move(value));
    } else {
      top.values.push_back(std::move(value));
    }
    return true;
  }

  bool Open(bool object) {
    if (depth_ >= kMaxJsonDepth) {
      why = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    if (frames_.size() == depth_) frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    frame.object = object;
    frame.key = std::move(key_);
    frame.values.clear();
    frame.entries.clear();
    frame.index.clear();
    return true;
  }

  bool Close() {
    Frame& frame = frames_[--depth_];
    Json value;
    if (frame.object) {
      value = Json::object();
      Json::object_t::Container& entries = value.get_ref<Json::object_t&>();
      entries.reserve(frame.entries.size());
      for (std::pair<std::string, Json>& entry : frame.entries)
        entries.emplace_back(std::move(entry.first), std::move(entry.second));
    } else {
      value = Json::array();
      value.get_ref<Json::array_t&>() = std::move(frame.values);
    }
    key_ = std::move(frame.key);
    return Add(std::move(value));
  }

  Json& root_;
  std::string key_;
  std::vector<Frame> frames_;
  size_t depth_ = 0;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* why) {
  Json root;
  SaxBuilder builder(root);
  if (Json::sax_parse(text.begin(), text.end(), &builder)) return root;
  if (why != nullptr) *why = std::move(builder.why);
  return std::nullopt;
}

Json FloatToJson(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  *result.ptr = '\0';
  return Json(std::strtod(buffer, nullptr));
}

std::optional<float> FloatFromJson(const Json& json) {
  if (!json.is_number()) return std::nullopt;
  const double value = json.get<double>();
  // Anything closer to FLT_MAX than half a step rounds to it; FLT_MAX itself is written as
  // 3.4028235e+38, which reads back a little above it as a double.
  constexpr double kRoundsToLargest = static_cast<double>(FLT_MAX) + 0x1p103;
  if (!(std::fabs(value) < kRoundsToLargest)) return std::nullopt;
  return static_cast<float>(std::clamp(value, -double{FLT_MAX}, double{FLT_MAX}));
}

bool ReadText(void* value, ReadFn read, std::string_view text, std::vector<std::string>* problems) {
  std::string why;
  const std::optional<Json> j = ParseJson(text, &why);
  if (!j) {
    if (problems != nullptr) problems->push_back(std::move(why));
    return false;
  }
  ReadContext ctx(ReadContext::Mode::Lenient);
  const bool ok = read(value, *j, ctx);
  if (problems != nullptr)
    problems->insert(problems->end(), ctx.Problems().begin(), ctx.Problems().end());
  return ok;
}

std::string WriteText(const void* value, WriteFn write) {
  Json j;
  WriteContext ctx;
  write(value, j, ctx);
  // Invalid UTF-8 (a name typed on an odd keyboard) is written with replacement characters rather
  // than refused.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
