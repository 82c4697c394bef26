#include "monetization/TelvKitPromo.h"

#include <string>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Serializer.h"
#include "services/PublisherSdkAnalytics.h"
#include "services/PublisherSdkPromo.h"
#include "services/PublisherSdkVideoPlayer.h"
#include "ui/Text.h"

using namespace eng;

namespace {

struct PromoState {
  bool requested = false;
  TelvPromoResponse response;
  // Index of the line on show; none before the first show.
  std::optional<size_t> showing;
  // Bumped on reset, so downloads of an earlier process land nowhere.
  int generation = 0;
};

PromoState& S() {
  static PromoState state;
  return state;
}

const bool kReset = (ResetRegistry::Add(&TelvKitPromo::Reset), true);

bool IsShowable(const TelvPromoResponseLine& line) {
  return line._wasLoaded && !line._wasInstalled;
}

// Downloads the creative of line `index` and then of the lines after it.
void DownloadFrom(size_t index) {
  auto& lines = S().response.lines;
  while (index < lines.size() && lines[index]._wasInstalled)
    ++index;
  if (index >= lines.size()) return;
  const int generation = S().generation;
  PublisherSdkPromo::DownloadCreative(
      lines[index].creative_url, [index, generation](std::optional<std::filesystem::path> path) {
        if (generation != S().generation) return;
        TelvPromoResponseLine& line = S().response.lines[index];
        if (path) {
          line._wasLoaded = true;
          line._localPath = path->string();
        }
        DownloadFrom(index + 1);
      });
}

void UseResponse(const std::optional<std::string>& text) {
  if (!text) {
    Log::Warning("TelvKit: no cross-promotion response");
    return;
  }
  TelvPromoResponse response;
  if (!FromJsonText(response, *text)) {
    Log::Warning("TelvKit: the cross-promotion response could not be read");
    return;
  }
  for (TelvPromoResponseLine& line : response.lines)
    line._wasInstalled = PublisherSdkPromo::IsAppInstalled(line.app_scheme);
  S().response = std::move(response);
  DownloadFrom(0);
}

}  // namespace

void TelvKitPromo::Load() {
  if (S().requested) return;
  S().requested = true;
  const int generation = S().generation;
  PublisherSdkPromo::FetchResponse([generation](std::optional<std::string> text) {
    if (generation == S().generation) UseResponse(text);
  });
}

const TelvPromoResponse& TelvKitPromo::Response() {
  return S().response;
}

bool TelvKitPromo::ShowNext(PublisherSdkVideoPlayer* player, Text* title, Text* button) {
  const auto& lines = S().response.lines;
  const size_t start = S().showing ? *S().showing + 1 : 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    const size_t index = (start + n) % lines.size();
    const TelvPromoResponseLine& line = lines[index];
    if (!IsShowable(line)) continue;
    S().showing = index;
    if (title != nullptr) title->SetText(line.app_title);
    if (button != nullptr) button->SetText(line.creative_button);
    if (player != nullptr) player->Play(line._localPath);
    if (!line.impression_url.empty()) PublisherSdkPromo::Ping(line.impression_url);
    PublisherSdkAnalytics::Track("promo_impression", Json{{"app", line.app_store_id}});
    return true;
  }
  return false;
}

std::optional<TelvPromoResponseLine> TelvKitPromo::Showing() {
  if (!S().showing) return std::nullopt;
  return S().response.lines[*S().showing];
}

void TelvKitPromo::Click() {
  if (!S().showing) return;
  const TelvPromoResponseLine& line = S().response.lines[*S().showing];
  PublisherSdkAnalytics::Track("promo_click", Json{{"app", line.app_store_id}});
  PublisherSdkPromo::OpenLink(line.click_url);
}

void TelvKitPromo::Reset() {
  const int generation = S().generation + 1;
  S() = PromoState{};
  S().generation = generation;
}
