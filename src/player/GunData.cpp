/*
 * Turns a gun's stat and attachment level into numbers for the menus and for play. Attachment
 * finds the catalogue entry for the gun type and stat; GetUpgradeUIValue moves its starting value
 * onto the scale with TranslateBack and adds the increments there, and GetUpgradeValue takes the
 * sum back through Translate. Nothing is cached here, so each call looks up the catalogue and
 * limits again.
 */
#include "player/GunData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "engine/Log.h"

ENG_REGISTER(GunData);

namespace {

// Float inputs land a rounding error short of the whole number they mean (0.5 - 0.35 over 0.4
// is 374.99998 in floats); within this of the next whole number counts as it.
constexpr double kWholeSlack = 1e-3;

int ToScale(double value) {
  // NaN would pass through the clamp, and casting it to int is undefined.
  if (!std::isfinite(value)) return 0;
  const double whole = std::floor(value + kWholeSlack);
  return static_cast<int>(std::clamp(whole, 0.0, static_cast<double>(GunData::kScaleMax)));
}

}  // namespace

const AttachmentsData::Data* GunData::Attachment(Upgrade::Type upgrade) const {
  const GameResources* resources = The::Resources.Get();
  if (resources == nullptr) return nullptr;
  return resources->GetAttachment(Var::GetAttachmentIdFromUpgrade(type, upgrade));
}

int GunData::GetUpgradeUIValue(Upgrade::Type upgrade, int level) const {
  const AttachmentsData::Data* attachment = Attachment(upgrade);
  if (attachment == nullptr) {
    eng::Log::Warning("Gun \"{}\" has no attachment for the stat {}; it reads 0", weaponName,
                      Upgrade::GetDisplayName(upgrade));
    return 0;
  }
  const UpgradeLimits* limits = Var::GetUpgradeLimit(upgrade);
  // Without limits the zero pair makes min equal max, so a scaled stat starts at 0 and still gains
  // its increments; Damage and Ammo ignore the limits.
  int64_t value = TranslateBack(upgrade, attachment->min,
                                limits != nullptr ? *limits : UpgradeLimits{upgrade, 0, 0});
  const std::vector<int32_t>& increments = attachment->upgrade.values;
  // A negative level counts as 0; cast directly, it would become a huge size and add every
  // increment.
  const size_t levels = static_cast<size_t>(std::max(level, 0));
  for (size_t i = 0; i < levels && i < increments.size(); ++i)
    value += increments[i];
  return static_cast<int>(std::clamp<int64_t>(value, 0, kScaleMax));
}

float GunData::GetUpgradeValue(Upgrade::Type upgrade, int level) const {
  return Translate(upgrade, GetUpgradeUIValue(upgrade, level));
}

int GunData::GetUpgradeIncrease(Upgrade::Type upgrade, int level) const {
  const AttachmentsData::Data* attachment = Attachment(upgrade);
  if (attachment == nullptr || level < 0) return 0;
  const std::vector<int32_t>& increments = attachment->upgrade.values;
  // The index is zero-based: level 0 gives the step from level 0 to level 1.
  return static_cast<size_t>(level) < increments.size() ? increments[static_cast<size_t>(level)]
                                                        : 0;
}

float GunData::GetInitial(Upgrade::Type upgrade) const {
  const AttachmentsData::Data* attachment = Attachment(upgrade);
  return attachment == nullptr ? 0.0f : attachment->min;
}

Upgrade GunData::GetUpgrade(Upgrade::Type upgrade) const {
  const AttachmentsData::Data* attachment = Attachment(upgrade);
  return attachment == nullptr ? Upgrade{} : attachment->upgrade;
}

bool GunData::IsUpgradeAvailable(Upgrade::Type upgrade) const {
  const AttachmentsData::Data* attachment = Attachment(upgrade);
  if (attachment == nullptr || !Var::save) return false;
  const Arsenal& arsenal = Var::save->arsenal;
  // With three increments, saved levels 0 to 2 can still rise and level 3 is the last.
  return arsenal.CanUseUpgrade(type, attachment->id) &&
         arsenal.GetAttachmentLevel(attachment->id) <
             static_cast<int64_t>(attachment->upgrade.values.size());
}

bool GunData::IsScaled(Upgrade::Type upgrade) {
  switch (upgrade) {
    case Upgrade::Type::ZoomInSpeed:
    case Upgrade::Type::Stability:
    case Upgrade::Type::RealoadSpeed:
    case Upgrade::Type::FireRate:
    case Upgrade::Type::Silencer:
      return true;
    default:
      return false;
  }
}

bool GunData::IsPlain(Upgrade::Type upgrade) {
  return upgrade == Upgrade::Type::Damage || upgrade == Upgrade::Type::Ammo;
}

float GunData::Translate(Upgrade::Type upgrade, int value) {
  const int v = std::clamp(value, 0, kScaleMax);
  if (IsPlain(upgrade)) return static_cast<float>(v);
  const UpgradeLimits* limits = Var::GetUpgradeLimit(upgrade);
  if (!IsScaled(upgrade) || limits == nullptr) return 0;
  // Written as a blend so the ends give the limits exactly.
  const double t = static_cast<double>(v) / kScaleMax;
  // With limits 2 to 1, interface value 250 gives 2 * 0.75 + 1 * 0.25 = 1.75.
  return static_cast<float>(limits->min * (1 - t) + limits->max * t);
}

int GunData::TranslateBack(Upgrade::Type upgrade, float value, const UpgradeLimits& limits) {
  if (IsPlain(upgrade)) return ToScale(value);
  if (!IsScaled(upgrade) || limits.min == limits.max) return 0;
  const double min = limits.min;
  // Both differences change sign together, so this works whichever limit is larger: limits 1 to 3
  // and value 2 give -1 / -2 * 1000 = 500. Values outside the limits are clamped to the scale's
  // ends by ToScale.
  return ToScale((min - value) / (min - limits.max) * kScaleMax);
}
