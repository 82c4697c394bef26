#include "services/PublisherSdkStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/ResetRegistry.h"
#include "services/JsonValueSerializer.h"

namespace eng {
namespace {

struct StoredState {
  bool premium = false;
  bool rate_popup_shown = false;
  PublisherSdkConsent consent = PublisherSdkConsent::Unknown;
  std::string remote_config_tag;
  Json remote_config;

  static void Reflect(TypeBuilder<StoredState>& t) {
    t.Field("premium", &StoredState::premium)
        .Field("rate_popup_shown", &StoredState::rate_popup_shown)
        .Field("consent", &StoredState::consent)
        .Field("remote_config_tag", &StoredState::remote_config_tag)
        .Field("remote_config", &StoredState::remote_config);
  }
};

std::optional<StoredState>& Loaded() {
  static std::optional<StoredState> state;
  return state;
}

const bool kReset = (ResetRegistry::Add(&PublisherSdkStorage::Reset), true);

std::filesystem::path StateFile() {
  return PublisherSdkStorage::Folder() / "state.json";
}

StoredState ReadFile() {
  StoredState state;
  const std::filesystem::path file = StateFile();
  const std::optional<std::string> text = PublisherSdkStorage::ReadText(file);
  if (!text) return state;
  const std::optional<Json> json = ParseJson(*text);
  if (!json || !FromJson(state, *json)) {
    std::filesystem::path damaged = file;
    damaged += ".damaged";
    std::error_code ec;
    std::filesystem::rename(file, damaged, ec);
    Log::Warning("publisher SDK: {} could not be read; moved to {} and starting over",
                 file.string(), damaged.string());
    return StoredState{};
  }
  return state;
}

StoredState& State() {
  if (!Loaded()) Loaded() = ReadFile();
  return *Loaded();
}

// Writes a sibling file, forces it to the disk, then renames it over the old one.
void Write() {
  const std::filesystem::path folder = PublisherSdkStorage::Folder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string text = ToJson(State()).dump(2);
  const std::filesystem::path temp = folder / "state.json.tmp";
  bool ok = false;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
         ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
  }
  if (ok && std::rename(temp.c_str(), StateFile().c_str()) == 0) return;
  std::filesystem::remove(temp, ec);
  Log::Error("publisher SDK: could not write {}", StateFile().string());
}

}  // namespace

std::filesystem::path PublisherSdkStorage::Folder() {
  return Application::DataFolder() / "publisher_sdk";
}

std::optional<std::string> PublisherSdkStorage::ReadText(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

bool PublisherSdkStorage::IsPremium() {
  return State().premium;
}

void PublisherSdkStorage::SetPremium(bool premium) {
  State().premium = premium;
  Write();
}

bool PublisherSdkStorage::IsRatePopupShown() {
  return State().rate_popup_shown;
}

void PublisherSdkStorage::SetRatePopupShown(bool shown) {
  State().rate_popup_shown = shown;
  Write();
}

PublisherSdkConsent PublisherSdkStorage::Consent() {
  return State().consent;
}

void PublisherSdkStorage::SetConsent(PublisherSdkConsent consent) {
  State().consent = consent;
  Write();
}

std::optional<Json> PublisherSdkStorage::RemoteConfig(const std::string& tag) {
  const StoredState& s = State();
  if (tag.empty() || s.remote_config_tag != tag || !s.remote_config.is_object())
    return std::nullopt;
  return s.remote_config;
}

void PublisherSdkStorage::SetRemoteConfig(const std::string& tag, Json config) {
  State().remote_config_tag = tag;
  State().remote_config = std::move(config);
  Write();
}

void PublisherSdkStorage::Reset() {
  Loaded().reset();
}

}  // namespace eng
