#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

// The publisher SDK stand-in's advertising mediation: a banner, and interstitial and rewarded
// placements by name. Nothing loads before Start; then each placement has an advertisement
// loaded `ads.load_seconds` later (if its settings say there is one), and again that long after
// each show. One full-screen advertisement shows at a time, for `ads.show_seconds`; interstitials
// keep `ads.interstitial_interval_seconds` between the close of one and the start of the next.
// Main thread only.
class PublisherSdkAds {
 public:
  // Mediation is up; advertisements start loading.
  static void Start();
  static bool IsStarted();

  // The banner shows while it is requested, mediation is up and the settings have a banner.
  static void ShowBanner();
  static void HideBanner();
  static bool IsBannerRequested();
  static bool IsBannerShowing();

  static bool IsRewardedAvailable(std::string_view placement);
  static bool IsInterstitialAvailable(std::string_view placement);

  // Shows a rewarded advertisement. `done` runs exactly once: with true when the reward was
  // earned, with false when it was skipped or failed (on a later frame), and with false at once
  // when nothing can show (not started, none loaded, or another advertisement on screen, which
  // keeps showing). Returns whether the advertisement started.
  static bool ShowRewarded(std::string_view placement, std::function<void(bool)> done);
  // Shows an interstitial when one is loaded and the pacing allows; `closed` then runs exactly
  // once when it closes. Returns false, without calling `closed`, when nothing shows.
  static bool ShowInterstitial(std::string_view placement, std::function<void()> closed);

  // The placement on screen, or empty.
  static const std::string& Showing();
  // Test hook: the advertisement on screen closes now, earned or not (an interstitial ignores
  // `earned`). False when none is showing.
  static bool FinishShowing(bool earned);

  static void Reset();
};

}  // namespace eng
