#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Reflection.h"
#include "services/JsonValueSerializer.h"

namespace eng {

// One tracked event: its name and its arguments (a JSON object), with the frame it was sent in.
struct PublisherSdkEvent {
  std::string name;
  Json params = Json::object();
  int64_t frame = 0;

  bool operator==(const PublisherSdkEvent&) const = default;

  static void Reflect(TypeBuilder<PublisherSdkEvent>& t) {
    t.Field("event", &PublisherSdkEvent::name)
        .Field("params", &PublisherSdkEvent::params)
        .Field("frame", &PublisherSdkEvent::frame);
  }
};

// The publisher SDK stand-in's analytics: every tracked event is kept for the process (for tests)
// and appended as one JSON line to <data folder>/publisher_sdk/analytics.jsonl:
//   {"event": "level_started", "params": {"level": 3}, "frame": 120}
// The file keeps growing across runs, like a device's event queue that is never sent.
class PublisherSdkAnalytics {
 public:
  static void Track(std::string_view name, Json params = Json::object());

  // The events tracked since the process started, in order.
  static const std::vector<PublisherSdkEvent>& Events();
  // Events named `name` tracked since the process started.
  static std::vector<PublisherSdkEvent> Events(std::string_view name);

  static std::filesystem::path LogFile();
  // Reads a log file back; lines that are not events are skipped.
  static std::vector<PublisherSdkEvent> ReadLog(const std::filesystem::path& file);

  static void Reset();
};

}  // namespace eng
