/*
 * Fetches the cross-promotion list, downloads its creatives in sequence and rotates through the
 * entries that are ready. Load leads to UseResponse, which marks installed apps and starts the
 * download chain; ShowNext then picks an entry, and Showing and Click refer back to that choice.
 * All of them share one state object, whose generation number lets late callbacks recognise that a
 * reset has happened.
 */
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

// A function-local static is built on first use, so it is ready however early a caller arrives.
PromoState& TheKitPromo() {
  static PromoState state;
  return state;
}

const bool kTelvKitPromoReset = (ResetRegistry::Add(&TelvKitPromo::Reset), true);

bool IsShowable(const TelvPromoResponseLine& line) {
  return line._wasLoaded && !line._wasInstalled;
}

// Downloads the creative of line `index` and then of the lines after it.
void DownloadFrom(size_t index) {
  auto& lines = TheKitPromo().response.lines;
  // Installed apps are never shown, so their creatives are not downloaded.
  while (index < lines.size() && lines[index]._wasInstalled)
    ++index;
  if (index >= lines.size()) return;
  const int generation = TheKitPromo().generation;
  PublisherSdkPromo::DownloadCreative(
      lines[index].creative_url, [index, generation](std::optional<std::filesystem::path> path) {
        // Must come before the line is touched: a reset empties the list, and the captured index
        // would then point past its end.
        if (generation != TheKitPromo().generation) return;
        TelvPromoResponseLine& line = TheKitPromo().response.lines[index];
        if (path) {
          line._wasLoaded = true;
          line._localPath = path->string();
        }
        // Runs after a failed download too, so one bad creative does not stop the rest.
        DownloadFrom(index + 1);
      });
}

void UseResponse(const std::optional<std::string>& text) {
  if (!text) {
    Log::Warning("TelvKit: no cross-promotion response");
    return;
  }
  // Parsed into a local first, so an unreadable text leaves the stored response as it was.
  TelvPromoResponse response;
  if (!FromJsonText(response, *text)) {
    Log::Warning("TelvKit: the cross-promotion response could not be read");
    return;
  }
  for (TelvPromoResponseLine& line : response.lines)
    line._wasInstalled = PublisherSdkPromo::IsAppInstalled(line.app_scheme);
  TheKitPromo().response = std::move(response);
  DownloadFrom(0);
}

}  // namespace

void TelvKitPromo::Load() {
  if (TheKitPromo().requested) return;
  // Set before the answer arrives and kept after a failure, so another Load asks again only after
  // Reset.
  TheKitPromo().requested = true;
  const int generation = TheKitPromo().generation;
  PublisherSdkPromo::FetchResponse([generation](std::optional<std::string> text) {
    if (generation == TheKitPromo().generation) UseResponse(text);
  });
}

const TelvPromoResponse& TelvKitPromo::Response() {
  return TheKitPromo().response;
}

bool TelvKitPromo::ShowNext(PublisherSdkVideoPlayer* player, Text* title, Text* button) {
  const auto& lines = TheKitPromo().response.lines;
  const size_t start = TheKitPromo().showing ? *TheKitPromo().showing + 1 : 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    // With three lines and index 1 on show, the order tried is 2, 0, 1. The current entry comes
    // last, so it repeats when no other is showable.
    const size_t index = (start + n) % lines.size();
    const TelvPromoResponseLine& line = lines[index];
    if (!IsShowable(line)) continue;
    TheKitPromo().showing = index;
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
  if (!TheKitPromo().showing) return std::nullopt;
  return TheKitPromo().response.lines[*TheKitPromo().showing];
}

void TelvKitPromo::Click() {
  if (!TheKitPromo().showing) return;
  const TelvPromoResponseLine& line = TheKitPromo().response.lines[*TheKitPromo().showing];
  PublisherSdkAnalytics::Track("promo_click", Json{{"app", line.app_store_id}});
  PublisherSdkPromo::OpenLink(line.click_url);
}

void TelvKitPromo::Reset() {
  // Saved first, because the fresh state below would set the number back to 0 and let old
  // callbacks match again.
  const int generation = TheKitPromo().generation + 1;
  TheKitPromo() = PromoState{};
  TheKitPromo().generation = generation;
}
