/*
 * Simulates a cross-promotion service without a network: the promo settings decide the outcomes
 * and StandInClock delivers the answers on a later frame. DownloadCreative, Ping and OpenLink
 * first check the URL's scheme and then its shape, and refuse it if either fails. Accepted
 * creatives become files in the cache folder, while opened links and pings are only appended to
 * one process-wide PromoState, which Reset replaces with an empty one.
 */
#include "services/PublisherSdkPromo.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "services/PublisherSdk.h"
#include "services/PublisherSdkHash.h"
#include "services/PublisherSdkStorage.h"
#include "services/StandInClock.h"

namespace eng {
namespace {

struct PromoState {
  std::vector<std::string> opened;
  std::vector<std::string> pings;
};

// A function-local static is built on first use, so it does not depend on the initialization order
// of other source files.
PromoState& ThePromo() {
  static PromoState state;
  return state;
}

const bool kPublisherSdkPromoReset = (ResetRegistry::Add(&PublisherSdkPromo::Reset), true);

// The scheme in lower case ("https"), or empty when the text has none.
std::string SchemeOf(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (const char c : url.substr(0, colon)) {
    const auto u = static_cast<unsigned char>(c);
    // The cast above matters: std::isalnum is undefined for a negative char, which a non-ASCII
    // byte can be.
    if (std::isalnum(u) == 0 && c != '+' && c != '-' && c != '.') return {};
    scheme.push_back(static_cast<char>(std::tolower(u)));
  }
  return scheme;
}

// A link with something after "scheme://", and no spaces or control characters that an opener
// could read as a second argument.
bool IsWellFormed(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size() + 3 || url.substr(scheme.size(), 3) != "://") return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7F;
  });
}

bool IsHttps(std::string_view url) {
  return SchemeOf(url) == "https" && IsWellFormed(url, "https");
}

}  // namespace

void PublisherSdkPromo::FetchResponse(std::function<void(std::optional<std::string>)> done) {
  const PublisherSdkPromoSettings& promo = PublisherSdk::Settings().promo;
  // `done` is dropped here and never called, so a caller that must go on needs its own timeout.
  if (promo.outcome == "hang") return;
  std::optional<std::string> text;
  // The text is taken now, not when the delay ends. Without "success" it stays empty and the
  // failure arrives after the same delay.
  if (promo.outcome == "success") text = promo.response.dump();
  StandInClock::After(promo.delay_seconds, [done = std::move(done), text] {
    if (done) done(text);
  });
}

std::filesystem::path PublisherSdkPromo::CacheFolder() {
  return PublisherSdkStorage::Folder() / "cache";
}

std::filesystem::path PublisherSdkPromo::CreativePath(std::string_view url) {
  return CacheFolder() / Sha256Hex(url);
}

void PublisherSdkPromo::DownloadCreative(
    std::string_view url, std::function<void(std::optional<std::filesystem::path>)> done) {
  if (!IsHttps(url)) {
    Log::Warning("publisher SDK: a creative without an https address was skipped");
    // Even a refusal is answered through the clock, so `done` does not run inside this call.
    StandInClock::After(0, [done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return;
  }
  const std::filesystem::path path = CreativePath(url);
  std::error_code ec;
  const bool cached = std::filesystem::exists(path, ec);
  const float seconds = cached ? 0.0f : PublisherSdk::Settings().promo.creative_seconds;
  // Captures the path and not `url`, since the viewed text may be gone by the time this runs.
  StandInClock::After(seconds, [done = std::move(done), path, cached] {
    if (!cached) {
      std::error_code error;
      std::filesystem::create_directories(path.parent_path(), error);
      // No network here: the download is a stand-in file of the right name.
      std::ofstream(path, std::ios::binary) << "creative";
    }
    // The write itself is not checked; whether the file exists now decides the answer, also for a
    // cached file deleted meanwhile.
    std::error_code error;
    if (done) done(std::filesystem::exists(path, error) ? std::optional(path) : std::nullopt);
  });
}

bool PublisherSdkPromo::IsAppInstalled(std::string_view scheme) {
  const auto& installed = PublisherSdk::Settings().promo.installed;
  return !scheme.empty() &&
         std::find(installed.begin(), installed.end(), scheme) != installed.end();
}

bool PublisherSdkPromo::IsOpenableLink(std::string_view url) {
  const std::string scheme = SchemeOf(url);
  return (scheme == "https" || scheme == "market" || scheme == "itms-apps") &&
         IsWellFormed(url, scheme);
}

bool PublisherSdkPromo::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    const std::string scheme = SchemeOf(url);
    Log::Warning("publisher SDK: refused to open a link of scheme \"{}\"", scheme);
    return false;
  }
  ThePromo().opened.emplace_back(url);
  return true;
}

bool PublisherSdkPromo::Ping(std::string_view url) {
  if (!IsHttps(url)) return false;
  ThePromo().pings.emplace_back(url);
  return true;
}

const std::vector<std::string>& PublisherSdkPromo::OpenedLinks() {
  return ThePromo().opened;
}

const std::vector<std::string>& PublisherSdkPromo::Pings() {
  return ThePromo().pings;
}

void PublisherSdkPromo::Reset() {
  ThePromo() = PromoState{};
}

}  // namespace eng
