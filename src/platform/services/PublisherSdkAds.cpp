/*
 * Simulates advertisements with timestamps and one closing timer instead of real media. Start
 * records the moment from which first loads are counted; the availability checks compare the
 * current time with each placement's ready time. A show passes through Begin, which fills
 * `showing` and schedules the end, and then Close, which clears it, sets the next ready time and
 * reports to the caller. All of this lives in one AdsState, and a filled `showing` blocks any
 * other full-screen advertisement.
 */
#include "services/PublisherSdkAds.h"

#include <map>
#include <optional>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "services/PublisherSdk.h"
#include "services/StandInClock.h"

namespace eng {
namespace {

enum class Kind { Interstitial, Rewarded };

struct Show {
  std::string placement;
  Kind kind = Kind::Rewarded;
  // Exactly one of them is set, by kind.
  std::function<void(bool)> rewardedDone;
  std::function<void()> interstitialClosed;
  StandInClock::CallId closeCall = 0;
};

struct AdsState {
  bool started = false;
  double startedAt = 0;
  bool bannerRequested = false;
  // When each placement's next advertisement is loaded; absent: `load_seconds` after start.
  std::map<std::string, double, std::less<>> readyAt;
  // One value for all interstitial placements, so closing one delays the others too.
  std::optional<double> lastInterstitialClosedAt;
  std::optional<Show> showing;
};

AdsState& TheAds() {
  static AdsState state;
  return state;
}

const bool kPublisherSdkAdsReset = (ResetRegistry::Add(&PublisherSdkAds::Reset), true);

// Showing returns a reference, so the empty result needs a string that outlives the call.
const std::string kNothing;

double Now() {
  return Time::UnscaledTimeSinceStart();
}

const PublisherSdkAdSettings& Settings() {
  return PublisherSdk::Settings().ads;
}

// A placement with its own settings entry follows that entry alone; the general switches by kind
// apply only to placements without one.
bool HasFill(std::string_view placement, Kind kind) {
  if (const PublisherSdkPlacementSettings* p = Settings().Find(placement)) return p->available;
  return kind == Kind::Rewarded ? Settings().rewarded_available : Settings().interstitial_available;
}

bool IsLoaded(std::string_view placement, Kind kind) {
  if (!TheAds().started || placement.empty() || !HasFill(placement, kind)) return false;
  const auto it = TheAds().readyAt.find(placement);
  const double ready =
      it != TheAds().readyAt.end() ? it->second : TheAds().startedAt + Settings().load_seconds;
  // The small margin absorbs rounding in the time sums. Started at 10 with a load time of 5, a
  // placement is ready from 15, even if the clock reads a hair below it.
  return Now() + 1e-6 >= ready;
}

// A placement entry without a reward of its own falls back to the general one.
std::string RewardOf(std::string_view placement) {
  const PublisherSdkPlacementSettings* p = Settings().Find(placement);
  return p != nullptr && !p->reward.empty() ? p->reward : Settings().reward;
}

// Ends the show on screen; the placement loads its next advertisement.
void Close(bool earned) {
  // The show is taken out of the state before its callback runs, so that callback may start
  // another advertisement without having it wiped here.
  Show show = std::move(*TheAds().showing);
  TheAds().showing.reset();
  // The timer checks only that something is showing, not which show it belongs to. After an early
  // FinishShowing, a timer left running could close the next advertisement.
  StandInClock::Cancel(show.closeCall);
  // Set before the callback, so the callback sees this placement as loading again.
  TheAds().readyAt[show.placement] = Now() + Settings().load_seconds;
  if (show.kind == Kind::Interstitial) {
    TheAds().lastInterstitialClosedAt = Now();
    if (show.interstitialClosed) show.interstitialClosed();
  } else if (show.rewardedDone) {
    show.rewardedDone(earned);
  }
}

void Begin(std::string_view placement, Show show, float seconds, bool earned) {
  show.placement = std::string(placement);
  // The call's id is stored in the show before the show moves into the state, where Close needs
  // it.
  show.closeCall = StandInClock::After(seconds, [earned] {
    if (TheAds().showing) Close(earned);
  });
  TheAds().showing = std::move(show);
}

}  // namespace

void PublisherSdkAds::Start() {
  // A repeated start must not move startedAt, which would push back every placement that has not
  // been shown yet.
  if (TheAds().started) return;
  TheAds().started = true;
  TheAds().startedAt = Now();
}

bool PublisherSdkAds::IsStarted() {
  return TheAds().started;
}

void PublisherSdkAds::ShowBanner() {
  TheAds().bannerRequested = true;
}

void PublisherSdkAds::HideBanner() {
  TheAds().bannerRequested = false;
}

bool PublisherSdkAds::IsBannerRequested() {
  return TheAds().bannerRequested;
}

bool PublisherSdkAds::IsBannerShowing() {
  return TheAds().bannerRequested && TheAds().started && Settings().banner_available;
}

bool PublisherSdkAds::IsRewardedAvailable(std::string_view placement) {
  return !TheAds().showing && IsLoaded(placement, Kind::Rewarded);
}

bool PublisherSdkAds::IsInterstitialAvailable(std::string_view placement) {
  if (TheAds().showing || !IsLoaded(placement, Kind::Interstitial)) return false;
  const std::optional<double>& last = TheAds().lastInterstitialClosedAt;
  // The first interstitial needs no wait. After a close at 100 with an interval of 30, the next
  // one is allowed from 130.
  return !last || Now() + 1e-6 >= *last + Settings().interstitial_interval_seconds;
}

bool PublisherSdkAds::ShowRewarded(std::string_view placement, std::function<void(bool)> done) {
  if (TheAds().showing) {
    Log::Warning("publisher SDK: rewarded \"{}\" refused: \"{}\" is on screen", placement,
                 TheAds().showing->placement);
  }
  // Also covers the case logged above: a show on screen makes this check false, so the refused
  // caller still gets its answer.
  if (!IsRewardedAvailable(placement)) {
    if (done) done(false);
    return false;
  }
  Show show;
  show.kind = Kind::Rewarded;
  show.rewardedDone = std::move(done);
  const std::string reward = RewardOf(placement);
  // A failed advertisement closes on the next frame, without a reward.
  const float seconds = reward == "failed" ? 0.0f : Settings().show_seconds;
  // Only "earned" pays out; any other value besides "failed" runs for the full time and closes
  // without a reward.
  Begin(placement, std::move(show), seconds, reward == "earned");
  return true;
}

bool PublisherSdkAds::ShowInterstitial(std::string_view placement, std::function<void()> closed) {
  if (!IsInterstitialAvailable(placement)) return false;
  Show show;
  show.kind = Kind::Interstitial;
  show.interstitialClosed = std::move(closed);
  Begin(placement, std::move(show), Settings().show_seconds, false);
  return true;
}

// The reference points into the current show, so copy the name if it is needed after the
// advertisement closes.
const std::string& PublisherSdkAds::Showing() {
  return TheAds().showing ? TheAds().showing->placement : kNothing;
}

bool PublisherSdkAds::FinishShowing(bool earned) {
  if (!TheAds().showing) return false;
  // The kind is read before Close empties `showing`.
  Close(earned && TheAds().showing->kind == Kind::Rewarded);
  return true;
}

void PublisherSdkAds::Reset() {
  TheAds() = AdsState{};
}

}  // namespace eng
