#include <string>

#include "core/save/SaveData.h"

namespace {

// How many upgrades an old attachment brings: its stored level, exactly one, or none.
enum class Upgrades { Level, One, None };

// What an old attachment kind becomes: the id it owns, its upgrades, and how it changes the AWP's
// fitted attachments.
struct Conversion {
  const char* id;
  Upgrades upgrades;
  const char* fit;
  const char* unfit;
};

const Conversion* ConversionOf(AttachmentData::Type type) {
  static const Conversion kScope{"awp_basic_zoom", Upgrades::Level, nullptr, nullptr};
  static const Conversion kBetterScope{"awp_improved_scope", Upgrades::Level, "awp_improved_scope",
                                       "awp_basic_zoom"};
  static const Conversion kSilencer{"awp_silencer", Upgrades::None, "awp_silencer", nullptr};
  static const Conversion kReload{"awp_basic_reload", Upgrades::Level, nullptr, nullptr};
  static const Conversion kMag{"awp_basic_mag", Upgrades::One, nullptr, nullptr};
  static const Conversion kDamage{"awp_basic_damage", Upgrades::Level, nullptr, nullptr};
  static const Conversion kStability{"awp_basic_stability", Upgrades::Level, nullptr, nullptr};
  static const Conversion kDelay{"awp_basic_firerate", Upgrades::Level, nullptr, nullptr};
  using T = AttachmentData::Type;
  switch (type) {
    case T::AWP_Scope:
      return &kScope;
    case T::BetterScope:
      return &kBetterScope;
    case T::BetterSilencer:
      return &kSilencer;
    case T::AWP_Reload:
      return &kReload;
    case T::AWP_Mag_4:
    case T::AWP_Mag_5:
    case T::AWP_Mag_6:
      return &kMag;
    case T::AWP_Damage:
      return &kDamage;
    case T::AWP_Stability:
      return &kStability;
    case T::AWP_Delay:
      return &kDelay;
    default:
      return nullptr;
  }
}

}  // namespace

void SaveData::ConvertOldUserData() {
  if (!progression) return;
  GunSave* awp = arsenal.GetGunData(Gun::Type::AWP);
  for (const auto& [type, level] : progression->attachments) {
    const Conversion* conversion = ConversionOf(type);
    if (conversion == nullptr) continue;
    // Without the AWP's record there is nothing to fit to; the ownership still converts.
    if (awp != nullptr && conversion->unfit != nullptr) awp->RemoveAttachment(conversion->unfit);
    arsenal.UnlockAttachment(conversion->id);
    if (awp != nullptr && conversion->fit != nullptr) awp->AddAttachment(conversion->fit);
    // One addition, whatever the stored level: an old save may hold any number there.
    switch (conversion->upgrades) {
      case Upgrades::Level:
        if (level > 0) arsenal.UpgradeAttachment(conversion->id, level);
        break;
      case Upgrades::One:
        arsenal.UpgradeAttachment(conversion->id, 1);
        break;
      case Upgrades::None:
        break;
    }
  }
  progression.reset();
  Save();
}
