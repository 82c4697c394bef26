#include "services/PublisherSdkStorage.h"

#include "engine/Application.h"
#include "engine/Reflection.h"
#include "engine/ResetRegistry.h"
#include "services/JsonValueSerializer.h"
#include "services/StandInFile.h"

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

StoredState& State() {
  if (!Loaded()) Loaded() = StandInFile::ReadState<StoredState>(StateFile(), "publisher SDK");
  return *Loaded();
}

void Write() {
  StandInFile::WriteAtomically(StateFile(), ToJson(State()).dump(2), "publisher SDK");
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
}

}  // namespace eng
