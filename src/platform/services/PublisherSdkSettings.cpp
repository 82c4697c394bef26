#include "services/PublisherSdkSettings.h"

#include "services/StandInFile.h"

namespace eng {

// With duplicate names the first entry wins. The pointer refers into `placements`, so it must not
// outlive that vector or a change to it.
const PublisherSdkPlacementSettings* PublisherSdkAdSettings::Find(
    std::string_view placement) const {
  for (const PublisherSdkPlacementSettings& p : placements) {
    if (p.name == placement) return &p;
  }
  return nullptr;
}

PublisherSdkSettings PublisherSdkSettings::Load(const std::filesystem::path& file) {
  PublisherSdkSettings settings =
      StandInFile::ReadSettings<PublisherSdkSettings>(file, "publisher SDK");
  StandInFile::CheckWord(settings.remote_config.outcome, "remote_config.outcome",
                         {"success", "failure", "hang"}, "success", file);
  StandInFile::CheckWord(settings.promo.outcome, "promo.outcome", {"success", "failure", "hang"},
                         "success", file);
  StandInFile::CheckWord(settings.consent.answer, "consent.answer", {"grant", "deny", "none"},
                         "grant", file);
  StandInFile::CheckWord(settings.ads.reward, "ads.reward", {"earned", "skipped", "failed"},
                         "earned", file);
  // Iterates by reference, so a correction reaches the settings and not a copy.
  for (PublisherSdkPlacementSettings& p : settings.ads.placements) {
    // Empty stands for the general ads.reward. It is not one of the three words, so it has to
    // bypass the check.
    if (!p.reward.empty())
      StandInFile::CheckWord(p.reward, "ads.placements." + p.name + ".reward",
                             {"earned", "skipped", "failed"}, "earned", file);
  }
  // Times are listed one by one; a new time setting needs its own line here to be range-checked.
  StandInFile::CheckSeconds(settings.startup.platform_seconds, "startup.platform_seconds", file);
  StandInFile::CheckSeconds(settings.startup.mediation_seconds, "startup.mediation_seconds", file);
  StandInFile::CheckSeconds(settings.remote_config.delay_seconds, "remote_config.delay_seconds",
                            file);
  StandInFile::CheckSeconds(settings.remote_config.timeout_seconds, "remote_config.timeout_seconds",
                            file);
  StandInFile::CheckSeconds(settings.consent.answer_after_seconds, "consent.answer_after_seconds",
                            file);
  StandInFile::CheckSeconds(settings.ads.load_seconds, "ads.load_seconds", file);
  StandInFile::CheckSeconds(settings.ads.show_seconds, "ads.show_seconds", file);
  StandInFile::CheckSeconds(settings.ads.interstitial_interval_seconds,
                            "ads.interstitial_interval_seconds", file);
  StandInFile::CheckSeconds(settings.promo.delay_seconds, "promo.delay_seconds", file);
  StandInFile::CheckSeconds(settings.promo.creative_seconds, "promo.creative_seconds", file);
  return settings;
}

}  // namespace eng
