/*
 * Records each event twice: in a list in memory, which the Events queries read, and as one JSON
 * line appended to a log file, which ReadLog can parse back. The file is opened in append mode, so
 * lines from earlier runs stay in it.
 */
#include "services/PublisherSdkAnalytics.h"

#include <fstream>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "services/PublisherSdkStorage.h"

namespace eng {
namespace {

std::vector<PublisherSdkEvent>& Tracked() {
  static std::vector<PublisherSdkEvent> events;
  return events;
}

const bool kPublisherSdkAnalyticsReset = (ResetRegistry::Add(&PublisherSdkAnalytics::Reset), true);

}  // namespace

void PublisherSdkAnalytics::Track(std::string_view name, Json params) {
  if (!params.is_object()) params = Json::object();
  Tracked().push_back(PublisherSdkEvent{std::string(name), std::move(params), Time::FrameCount()});
  const Json line = ToJson(Tracked().back());

  std::error_code ec;
  // The error code keeps a failure from throwing; if the folder is missing, the write fails and
  // the warning below reports it, while the event stays in memory.
  std::filesystem::create_directories(LogFile().parent_path(), ec);
  std::ofstream out(LogFile(), std::ios::binary | std::ios::app);
  // Invalid UTF-8 from outside input (an item name) is replaced rather than thrown on.
  out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  if (!out) Log::Warning("publisher SDK: could not append to {}", LogFile().string());
}

const std::vector<PublisherSdkEvent>& PublisherSdkAnalytics::Events() {
  return Tracked();
}

std::vector<PublisherSdkEvent> PublisherSdkAnalytics::Events(std::string_view name) {
  std::vector<PublisherSdkEvent> found;
  for (const PublisherSdkEvent& e : Tracked()) {
    if (e.name == name) found.push_back(e);
  }
  return found;
}

std::filesystem::path PublisherSdkAnalytics::LogFile() {
  return PublisherSdkStorage::Folder() / "analytics.jsonl";
}

std::vector<PublisherSdkEvent> PublisherSdkAnalytics::ReadLog(const std::filesystem::path& file) {
  std::vector<PublisherSdkEvent> events;
  std::ifstream in(file, std::ios::binary);
  std::string text;
  while (std::getline(in, text)) {
    PublisherSdkEvent event;
    // Lines that do not parse, such as one cut off in mid-write, and events without a name are
    // skipped, and reading goes on.
    if (!FromJsonText(event, text) || event.name.empty()) continue;
    if (!event.params.is_object()) event.params = Json::object();
    events.push_back(std::move(event));
  }
  return events;
}

// Clears only the list in memory; the log file is kept.
void PublisherSdkAnalytics::Reset() {
  Tracked().clear();
}

}  // namespace eng
