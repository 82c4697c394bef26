/*
 * Keeps the premium flag, rate popup flag, consent and cached remote configuration in one JSON
 * file. The accessors share a single StoredState held by `stored`: getters read it, and setters
 * change it in memory and then call Write. A setter that left out Write would not save its change
 * by itself.
 */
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
    // These strings are the keys in state.json; after a rename, values saved under the old key are
    // no longer picked up.
    t.Field("premium", &StoredState::premium)
        .Field("rate_popup_shown", &StoredState::rate_popup_shown)
        .Field("consent", &StoredState::consent)
        .Field("remote_config_tag", &StoredState::remote_config_tag)
        .Field("remote_config", &StoredState::remote_config);
  }
};

const bool kPublisherSdkStorageReset = (ResetRegistry::Add(&PublisherSdkStorage::Reset), true);

std::filesystem::path StateFile() {
  return PublisherSdkStorage::Folder() / "state.json";
}

// Takes the function and not its result, so this static's initializer does not have to evaluate
// DataFolder itself.
StandInStateFile<StoredState> stored(&StateFile, "publisher SDK");

StoredState& State() {
  return stored.State();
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
  stored.Write();
}

bool PublisherSdkStorage::IsRatePopupShown() {
  return State().rate_popup_shown;
}

void PublisherSdkStorage::SetRatePopupShown(bool shown) {
  State().rate_popup_shown = shown;
  stored.Write();
}

PublisherSdkConsent PublisherSdkStorage::Consent() {
  return State().consent;
}

void PublisherSdkStorage::SetConsent(PublisherSdkConsent consent) {
  State().consent = consent;
  stored.Write();
}

std::optional<Json> PublisherSdkStorage::RemoteConfig(const std::string& tag) {
  const StoredState& s = State();
  // An empty tag is refused because it would equal the initial empty remote_config_tag. A stored
  // value that is not an object counts as absent.
  if (tag.empty() || s.remote_config_tag != tag || !s.remote_config.is_object())
    return std::nullopt;
  return s.remote_config;
}

void PublisherSdkStorage::SetRemoteConfig(const std::string& tag, Json config) {
  State().remote_config_tag = tag;
  State().remote_config = std::move(config);
  // One Write after both assignments, so the file does not pair a new tag with the old
  // configuration.
  stored.Write();
}

void PublisherSdkStorage::Reset() {
  stored.Forget();
}

}  // namespace eng
