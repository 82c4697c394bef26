#include "services/PublisherSdkSettings.h"

#include <initializer_list>

#include "engine/Files.h"
#include "engine/Log.h"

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

// Longer than any wait the stand-in stages; a larger time would wait for ever without saying so
// ("hang" says so).
constexpr float kMaxSeconds = 3600;

void CheckSeconds(float& value, std::string_view key, const std::filesystem::path& file) {
  if (value < 0) {
    Log::Warning("{}: {}: {} seconds is negative, using 0", file.string(), key, value);
    value = 0;
  } else if (value > kMaxSeconds) {
    Log::Warning("{}: {}: {} seconds is more than {}, using {}", file.string(), key, value,
                 kMaxSeconds, kMaxSeconds);
    value = kMaxSeconds;
  }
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
  const Files::Read read = Files::ReadText(file);
  if (read.status == Files::Read::Status::Missing) return settings;
  std::string why = read.error;
  const std::optional<Json> json = read.Ok() ? ParseJson(read.text, &why) : std::nullopt;
  if (!json || !json->is_object()) {
    Log::Warning("{}: {}; the publisher SDK runs with its default settings", file.string(),
                 json ? "not a JSON object" : why);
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
