#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "meta/Upgrade.h"
#include "player/Gun.h"

// Where an attachment's model is mounted on its gun.
enum class AttachmentSpot : int32_t { None = 0, Scope = 1, Muzzle = 2 };

// The attachment catalogue: every attachment of every gun, in the designer's order.
class AttachmentsData : public eng::Asset {
  ENG_OBJECT(AttachmentsData, eng::Asset)

 public:
  // One attachment.
  struct Data {
    Gun::Type supportedGun = Gun::Type::None;
    // Unique in the catalogue: the lower-case gun name, "_" and a suffix ("awp_basic_mag"). The
    // arsenal keeps ownership and level under it, so it never changes once players have it.
    std::string id;
    // Display formats: "{0}" becomes the Roman numeral of a level, respectively a number.
    std::string name;
    std::string description;
    AttachmentSpot spot = AttachmentSpot::None;
    eng::AssetRef<eng::Template> prefab;
    // The scope picture the crosshair shows while this is the gun's zoom attachment.
    eng::AssetRef<eng::Sprite> crosshairUpgrade;
    // The stat's real value before any upgrade, and at the last level.
    float min = 0;
    float max = 0;
    Upgrade upgrade;
    // The designer has confirmed the id.
    bool idIsSet = false;

    // `name` with the Roman numeral of `level` (nothing for 0 and below).
    std::string GetTitleRoman(int level) const;
    // `description` with `value`.
    std::string GetDescription(int value) const;

    // Editor commands. GenerateId starts an unconfirmed id with the gun's prefix.
    void GenerateId();
    void ConfirmId();
    // Logs a warning: players who own the attachment lose it when the id changes.
    void RevokeId();
    // The id once confirmed, else the gun's name and " Unset".
    std::string FoldoutTitle() const;

    static void Reflect(eng::TypeBuilder<Data>& t) {
      t.Field("supportedGun", &Data::supportedGun)
          .Field("id", &Data::id)
          .Field("name", &Data::name)
          .Field("description", &Data::description)
          .Field("spot", &Data::spot)
          .Field("prefab", &Data::prefab)
          .Field("crosshairUpgrade", &Data::crosshairUpgrade)
          .Field("min", &Data::min)
          .Field("max", &Data::max)
          .Field("upgrade", &Data::upgrade)
          .Field("idIsSet", &Data::idIsSet);
    }
  };

  // A condition on owning an attachment, kept in the catalogue's data model; the design never
  // counts it as met.
  struct Requirement {
    std::string attachmentId;

    bool IsFullfilled() const { return false; }

    static void Reflect(eng::TypeBuilder<Requirement>& t) {
      t.Field("attachmentId", &Requirement::attachmentId);
    }
  };

  std::vector<Data> data;
  // The editor's copy buffer (see Copy).
  std::vector<Data> copyTest;

  // The lower-case name of the gun that starts its attachment ids ("awp", "scifilauncher").
  static std::string IdPrefix(Gun::Type gun);

  // Whether an entry has the id. The first call indexes `data`; the first entry of an id wins.
  bool ContainsData(const std::string& id);
  // The entry of the id; for an unknown id logs "THERE IS NO ATTACHMENT WITH THIS ID :" and the id
  // and gives an empty entry with the id "INVALID".
  Data GetAttachmentData(const std::string& id);

  // Editor commands. Copy fills copyTest with the entries of gun `from` moved to gun `to` (ids
  // re-prefixed); MoveFromCopyToReal appends them to `data`; Sort puts the entries of `gun` first,
  // each group keeping its order.
  void Copy(Gun::Type from, Gun::Type to);
  void MoveFromCopyToReal();
  void Sort(Gun::Type gun);

  static void Reflect(eng::TypeBuilder<AttachmentsData>& t) {
    t.Field("data", &AttachmentsData::data);
  }

 private:
  std::unordered_map<std::string, size_t> map_;
};
