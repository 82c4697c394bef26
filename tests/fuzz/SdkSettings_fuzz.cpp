// The publisher SDK stand-in's settings file (--sdk-settings). Whatever it holds, the settings
// read are within their documented ranges.

#include "FuzzSupport.h"
#include "engine/ResetRegistry.h"
#include "services/PublisherSdkSettings.h"

namespace {

// Both ends are allowed: 0 and 3600 pass. NaN fails both comparisons and so counts as out of
// range.
bool InRange(float seconds) {
  return seconds >= 0 && seconds <= 3600;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs share one process, so registered state is reset before each of them and the file is
  // overwritten. A result then depends on the current input alone.
  eng::ResetRegistry::ResetAll();
  fuzz::Quiet();
  const std::filesystem::path file = fuzz::Scratch() / "sdk_settings.json";
  fuzz::WriteFile(file, fuzz::Text(data, size));
  const eng::PublisherSdkSettings s = eng::PublisherSdkSettings::Load(file);
  for (const float seconds :
       {s.startup.platform_seconds, s.startup.mediation_seconds, s.remote_config.delay_seconds,
        s.remote_config.timeout_seconds, s.consent.answer_after_seconds, s.ads.load_seconds,
        s.ads.show_seconds, s.ads.interstitial_interval_seconds, s.promo.delay_seconds,
        s.promo.creative_seconds}) {
    if (!InRange(seconds)) fuzz::Broken("a time out of range");
  }
  // An empty word matches no list either, so a missing or unknown word in the file has to end up
  // as one of these.
  if (!fuzz::OneOf(s.remote_config.outcome, {"success", "failure", "hang"}) ||
      !fuzz::OneOf(s.promo.outcome, {"success", "failure", "hang"}) ||
      !fuzz::OneOf(s.consent.answer, {"grant", "deny", "none"}) ||
      !fuzz::OneOf(s.ads.reward, {"earned", "skipped", "failed"}))
    fuzz::Broken("a word the stand-in does not know");
  return 0;
}
