#include "services/PublisherSdkStorage.h"

#include "engine/Application.h"
#include "engine/Files.h"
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

// Set when the file could be neither read nor moved aside: a write would replace it.
std::string& Blocked() {
  static std::string blocked;
  return blocked;
}

StoredState ReadFile() {
  StoredState state;
  const std::filesystem::path file = StateFile();
  const Files::Read read = Files::ReadText(file);
  if (read.status == Files::Read::Status::Missing) return state;
  if (read.status == Files::Read::Status::NotAFile ||
      read.status == Files::Read::Status::Unreadable) {
    Blocked() = fmt::format("{} cannot be read ({})", file.string(), read.error);
    Log::Error("publisher SDK: {}; it is left alone, and the state is not saved this run",
               Blocked());
    return state;
  }
  std::string why = read.error;
  const std::optional<Json> json = read.Ok() ? ParseJson(read.text, &why) : std::nullopt;
  if (json && FromJson(state, *json)) return state;
  if (json) why = "not a JSON object";
  std::string error;
  const std::filesystem::path damaged = Files::MoveAside(file, ".damaged", error);
  if (damaged.empty()) {
    Blocked() =
        fmt::format("{} is damaged and could not be moved aside ({})", file.string(), error);
    Log::Error("publisher SDK: {}; starting over, and the state is not saved this run", Blocked());
  } else {
    Log::Warning("publisher SDK: {} could not be read ({}); moved to {} and starting over",
                 file.string(), why, damaged.string());
  }
  return StoredState{};
}

StoredState& State() {
  if (!Loaded()) Loaded() = ReadFile();
  return *Loaded();
}

void Write() {
  const std::string reason =
      !Blocked().empty() ? Blocked() : Files::WriteAtomically(StateFile(), ToJson(State()).dump(2));
  if (!reason.empty())
    Log::Error("publisher SDK: could not write {}: {}", StateFile().string(), reason);
}

}  // namespace

std::filesystem::path PublisherSdkStorage::Folder() {
  return Application::DataFolder() / "publisher_sdk";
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
  Blocked().clear();
}

}  // namespace eng
