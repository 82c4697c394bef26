#include "services/PublisherSdkSettings.h"

#include <initializer_list>

#include "engine/Log.h"
#include "services/PublisherSdkStorage.h"

namespace eng {
namespace {

// A word the stand-in does not know would silently mean something else; it falls back instead.
void CheckWord(std::string& value, std::string_view key, std::initializer_list<const char*> words,
               const char* fallback, const std::filesystem::path& file) {
  for (const char* w : words) {
    if (value == w) return;
  }
  Log::Warning("{}: {}: unknown value \"{}\", using \"{}\"", file.string(), key, value, fallback);
  value = fallback;
}

void CheckSeconds(float& value, std::string_view key, const std::filesystem::path& file) {
  if (value >= 0) return;
  Log::Warning("{}: {}: {} seconds is negative, using 0", file.string(), key, value);
  value = 0;
}

}  // namespace

const PublisherSdkPlacementSettings* PublisherSdkAdSettings::Find(
    std::string_view placement) const {
  for (const PublisherSdkPlacementSettings& p : placements) {
    if (p.name == placement) return &p;
  }
  return nullptr;
}

PublisherSdkSettings PublisherSdkSettings::Load(const std::filesystem::path& file) {
  PublisherSdkSettings settings;
  const std::optional<std::string> text = PublisherSdkStorage::ReadText(file);
  if (!text) return settings;
  const std::optional<Json> json = ParseJson(*text);
  if (!json || !json->is_object()) {
    Log::Warning("{}: not a JSON object; the publisher SDK runs with its default settings",
                 file.string());
    return settings;
  }
  // Strict only for the report: every problem is named, and reading goes on past it.
  ReadContext ctx(ReadContext::Mode::Strict, file.string());
  Serializer<PublisherSdkSettings>::Read(settings, *json, ctx);
  for (const std::string& problem : ctx.Problems())
    Log::Warning("{}", problem);

  CheckWord(settings.remote_config.outcome, "remote_config.outcome", {"success", "failure", "hang"},
            "success", file);
  CheckWord(settings.promo.outcome, "promo.outcome", {"success", "failure", "hang"}, "success",
            file);
  CheckWord(settings.consent.answer, "consent.answer", {"grant", "deny", "none"}, "grant", file);
  CheckWord(settings.ads.reward, "ads.reward", {"earned", "skipped", "failed"}, "earned", file);
  for (PublisherSdkPlacementSettings& p : settings.ads.placements) {
    if (!p.reward.empty())
      CheckWord(p.reward, "ads.placements." + p.name + ".reward", {"earned", "skipped", "failed"},
                "earned", file);
  }
  CheckSeconds(settings.startup.platform_seconds, "startup.platform_seconds", file);
  CheckSeconds(settings.startup.mediation_seconds, "startup.mediation_seconds", file);
  CheckSeconds(settings.remote_config.delay_seconds, "remote_config.delay_seconds", file);
  CheckSeconds(settings.remote_config.timeout_seconds, "remote_config.timeout_seconds", file);
  CheckSeconds(settings.consent.answer_after_seconds, "consent.answer_after_seconds", file);
  CheckSeconds(settings.ads.load_seconds, "ads.load_seconds", file);
  CheckSeconds(settings.ads.show_seconds, "ads.show_seconds", file);
  CheckSeconds(settings.ads.interstitial_interval_seconds, "ads.interstitial_interval_seconds",
               file);
  CheckSeconds(settings.promo.delay_seconds, "promo.delay_seconds", file);
  CheckSeconds(settings.promo.creative_seconds, "promo.creative_seconds", file);
  return settings;
}

}  // namespace eng
