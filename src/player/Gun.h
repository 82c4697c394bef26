#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "anim/MeshRenderer.h"
#include "core/util/ArrayObjectPooling.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "math/Vector3.h"
#include "meta/Upgrade.h"
#include "player/IDroppable.h"

class GunData;
class IHittable;
class IWeaponOwner;
class Projectile;
class SoundEffect;

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

// A gun in the scene: the player's, an enemy's, or one shown in a menu. It counts its magazine,
// creates its bullets, mounts its attachments and skin, and answers its current stat values
// (through GunData's interface scale, at the arsenal's attachment levels). Enemy guns hold 10
// rounds a magazine; a player gun its magazine stat. Held, its physics stays out of the way; a
// character going ragdoll drops it.
class Gun : public eng::Behaviour, public IDroppable {
  ENG_OBJECT(Gun, eng::Behaviour)

 public:
  // The weapon families: the level's shooting mode picks one (Var::GetCategoryFromMode).
  enum class Category : int32_t { Invalid = 0, Sniper = 1, Assault = 2, Explosive = 3 };

  // Every gun; the values are stored in saves and remote texts. The thousands group the guns by
  // family: 1xxx sniper and assault rifles, 2xxx launchers, 3xxx the specials.
  enum class Type : int32_t {
    None = 0,
    Pistol = 1,
    Uzi = 2,
    Sniper = 3,
    AWP = 1001,
    M4A1 = 1002,
    AK47 = 1003,
    VSS = 1004,
    Crossbow = 1005,
    WA2000 = 1006,
    M249 = 1007,
    FAMAS = 1008,
    SciFiAssault = 1009,
    SciFiRoundRifle = 1010,
    Bazooka = 2001,
    Panzerfaust = 2002,
    DP64 = 2003,
    M32 = 2004,
    SciFiLauncher = 2005,
    TriangleLauncher = 2006,
    Railgun = 3001,
    Sport = 3002,
  };

  // Rounds per magazine of an enemy's gun.
  static constexpr int kEnemyBullets = 10;
  // Bullet holes per gun, handed out in turn.
  static constexpr int kBulletHoles = 10;

  // Shot, its second layer, the silenced shot, reload, what the player hears when this gun hits
  // them, scope in and out, the shell.
  eng::AssetRef<SoundEffect> gunSound;
  eng::AssetRef<SoundEffect> gunSoundSecondaryLayer;
  eng::AssetRef<SoundEffect> silencedGunSound;
  eng::AssetRef<SoundEffect> reloadSound;
  eng::AssetRef<SoundEffect> hurtSound;
  eng::AssetRef<SoundEffect> zoomIn;
  eng::AssetRef<SoundEffect> ZoomOut;
  eng::AssetRef<SoundEffect> GunShellDrop;
  // A shot dips the music (Sounds::MuffleDip with these).
  bool needsMuffle = false;
  float inVol = -10;
  float outVol = 0;
  float inTime = 0.01f;
  float outTime = 0.25f;
  // The gun's own bullet-hole template; the registry's default when not set.
  eng::AssetRef<eng::Template> bulletHole;
  // The muzzle: enemy bullets start here.
  eng::Ref<eng::Transform> shootPoint;
  // Where the empty magazine drops.
  eng::Ref<eng::Transform> magazineDrop;
  eng::AssetRef<eng::Template> magazine;
  eng::Ref<eng::Transform> shellEject;
  // The gun's own bullet template; the registry's default when not set.
  eng::AssetRef<eng::Template> bullet;
  // Attachment mounts.
  eng::Ref<eng::Transform> scopeSpot;
  eng::Ref<eng::Transform> silencerSpot;
  // Receives the skin texture.
  eng::Ref<eng::MeshRenderer> rendererForSkin;
  // The sniper glint.
  eng::Ref<eng::GameObject> sniperBlik;
  // The laser beam and its end-point effect.
  eng::Ref<eng::GameObject> specialEffect;
  eng::Ref<eng::GameObject> specialEffect2;

  // Stores the three, fills the magazine and settles the physics for holding.
  void Initialize(GunData* data, IWeaponOwner* owner, bool ignoreBulletCount);
  // A full magazine.
  void Reload();
  // A full magazine: a player gun's magazine stat, an enemy gun's kEnemyBullets.
  int GetBullets() const;
  // The floor of the magazine stat, at least 1 (a gun that can never fire is no gun).
  int GetBulletsFromAttachment() const;
  // No owner, or an owner that is not an actor.
  bool IsPlayerGun() const;
  bool IsEmpty() const { return _bulletCount <= 0; }
  int Bullets() const { return _bulletCount; }
  Type GunType() const;
  GunData* GetData() const { return _data; }
  bool IsSilenced() const { return _silenced; }
  IWeaponOwner* GetOwner() const;

  // The stat's real value at the arsenal's level of the attachment this gun uses for it; computed
  // on first request and kept for the life of this object, so a new level shows on the next gun.
  // 0 without data.
  float GetUpgradeValue(Upgrade::Type upgrade) const;

  // An enemy's shot from the muzzle along `direction`: nothing with an empty magazine (unless it
  // never runs out); the bullet carries the owner and the damage stat, never hits `parent` (the
  // shooter), and with `canHit` false flies through people.
  void Shoot(const eng::Vector3& direction, IHittable* parent, bool canHit);
  // A new bullet at `position`, unturned, on the layer "Bullet"; none without a template.
  virtual eng::GameObject* GetPlayerBullet(const eng::Vector3& position);
  // `bullet`, else the registry's default bullet.
  eng::Template* GetBulletPrefab() const;
  // Spends a round (not for a gun that never runs out); the shot that empties the magazine drops
  // the empty magazine.
  void RemoveBullet();
  // The next of the gun's kBulletHoles holes, made on first use from `bulletHole` or the
  // registry's default and named "Bullet_Hole #n"; none without a template.
  eng::GameObject* GetBulletHole();

  // Mounts the attachments fitted to this gun type's saved record and its selected skin.
  void UpdateAttachments();
  // The same for gun `type`: scope and muzzle models on their mounts (a silencer marks the gun
  // silenced), and skin `skinToUse` (the saved selection when negative) on rendererForSkin. A
  // saved skin past the list wraps around; a negative one is skin 0.
  void UpdateAttachments(Type type, int skinToUse);
  // Seconds the scope stays up after a shot before a reload, by category.
  float HoldCameraDelay() const;
  // Every mesh renderer under the gun (collected on first use, again after attachments change).
  void ToggleRenderers(bool on);
  void ToggleBlikState(bool on);
  // The muzzle's position (the gun's own without one); the shell-eject point.
  eng::Vector3 GetShootPoint() const;
  eng::Transform* GetShellSpawn() const { return shellEject.Get(); }

  // IDroppable: held, the collider is off and the body kinematic without gravity; dropped, it
  // leaves its parent where it is and falls.
  void InitColliders() override;
  void OnDrop() override;

  static void Reflect(eng::TypeBuilder<Gun>& t) {
    t.Field("gunSound", &Gun::gunSound)
        .Field("gunSoundSecondaryLayer", &Gun::gunSoundSecondaryLayer)
        .Field("silencedGunSound", &Gun::silencedGunSound)
        .Field("reloadSound", &Gun::reloadSound)
        .Field("hurtSound", &Gun::hurtSound)
        .Field("zoomIn", &Gun::zoomIn)
        .Field("ZoomOut", &Gun::ZoomOut)
        .Field("GunShellDrop", &Gun::GunShellDrop)
        .Field("needsMuffle", &Gun::needsMuffle)
        .Field("inVol", &Gun::inVol)
        .Field("outVol", &Gun::outVol)
        .Field("inTime", &Gun::inTime)
        .Field("outTime", &Gun::outTime)
        .Field("bulletHole", &Gun::bulletHole)
        .Field("shootPoint", &Gun::shootPoint)
        .Field("magazineDrop", &Gun::magazineDrop)
        .Field("magazine", &Gun::magazine)
        .Field("shellEject", &Gun::shellEject)
        .Field("bullet", &Gun::bullet)
        .Field("scopeSpot", &Gun::scopeSpot)
        .Field("silencerSpot", &Gun::silencerSpot)
        .Field("rendererForSkin", &Gun::rendererForSkin)
        .Field("sniperBlik", &Gun::sniperBlik)
        .Field("specialEffect", &Gun::specialEffect)
        .Field("specialEffect2", &Gun::specialEffect2);
  }

 protected:
  void Awake() override;
  // A new bullet of the template at `position`, unturned, on the layer "Bullet"; its projectile,
  // or none.
  Projectile* CreateBullet(const eng::Vector3& position) const;

 private:
  // The bullet of an enemy's shot, carrying the owner.
  Projectile* GetProjectile();
  void Mount(eng::Transform* spot, const eng::Template& model);
  void ApplySkin(Type type, int skinToUse);

  eng::Ref<eng::Rigidbody> _rb;
  eng::Ref<eng::Collider> _collider;
  GunData* _data = nullptr;
  int _bulletCount = 0;
  bool _ignoreBulletCount = false;
  eng::Ref<IWeaponOwner> _owner;
  std::unique_ptr<ArrayObjectPooling> bulletPool;
  mutable std::map<Upgrade::Type, float> _upgradedValues;
  std::vector<eng::Ref<eng::MeshRenderer>> renderers;
  bool renderersCollected_ = false;
  bool _silenced = false;
};

// Gun types run into the thousands; their names build attachment ids ("awp_basic_mag").
template <>
struct eng::EnumRange<Gun::Type> {
  static constexpr int kMin = 0;
  static constexpr int kMax = 3003;
};
