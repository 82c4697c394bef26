/*
 * Runs a weapon from its data, its owner and the saved arsenal: ammunition, shots, attachments,
 * skin and the change between held and dropped. Initialize sets the data and owner and fills the
 * magazine; Shoot then sends out a projectile and counts the bullet down. Upgrade values are
 * worked out on first use and kept in _upgradedValues. UpdateAttachments can also dress a gun that
 * was never initialized, such as a display copy, by looking its data up by type.
 */
#include "player/Gun.h"

#include <cmath>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/SoundEffect.h"
#include "core/util/TransformExtensions.h"
#include "core/util/Utilities.h"
#include "engine/Instantiate.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "player/GunData.h"
#include "player/IWeaponOwner.h"
#include "player/Projectile.h"
#include "world/Actor.h"

ENG_REGISTER(Gun);

using eng::GameObject;
using eng::Transform;
using eng::Vector3;

void Gun::Awake() {
  _rb = GetComponent<eng::Rigidbody>();
  _collider = GetComponentInChildren<eng::Collider>(true);
}

void Gun::Initialize(GunData* data, IWeaponOwner* owner, bool ignoreBulletCount) {
  _data = data;
  _owner = owner;
  _ignoreBulletCount = ignoreBulletCount;
  // Must follow the assignments above: the magazine size depends on the owner (player or enemy)
  // and on the upgrade values of the data.
  Reload();
  InitColliders();
}

void Gun::Reload() {
  _bulletCount = GetBullets();
}

int Gun::GetBullets() const {
  return IsPlayerGun() ? GetBulletsFromAttachment() : kEnemyBullets;
}

int Gun::GetBulletsFromAttachment() const {
  const float ammo = GetUpgradeValue(Upgrade::Type::Ammo);
  // Rounded down but never below one bullet: 7.9 gives 7, while 0.6, or the 0 returned without
  // data, gives 1.
  return std::max(1, static_cast<int>(std::floor(ammo)));
}

bool Gun::IsPlayerGun() const {
  IWeaponOwner* owner = _owner.Get();
  // A gun without an owner counts as the player's; only an owner that is an Actor makes it an
  // enemy gun with the fixed bullet count.
  return owner == nullptr || dynamic_cast<Actor*>(owner) == nullptr;
}

Gun::Type Gun::GunType() const {
  return _data != nullptr ? _data->type : Type::None;
}

IWeaponOwner* Gun::GetOwner() const {
  return _owner.Get();
}

float Gun::GetUpgradeValue(Upgrade::Type upgrade) const {
  if (auto it = _upgradedValues.find(upgrade); it != _upgradedValues.end()) return it->second;
  // This 0 is not cached, so the real value is still worked out once the data is set.
  if (_data == nullptr) return 0;
  // Stays -1 when there is no save to read a level from.
  int level = -1;
  if (Var::save) {
    level = Var::save->arsenal.GetAttachmentLevel(
        Var::GetAttachmentIdFromUpgrade(_data->type, upgrade));
  }
  // The data holds the value as the interface shows it; Translate turns it into the one used in
  // play, and that result is what gets cached.
  const float value = GunData::Translate(upgrade, _data->GetUpgradeUIValue(upgrade, level));
  _upgradedValues.emplace(upgrade, value);
  return value;
}

Projectile* Gun::CreateBullet(const Vector3& position) const {
  GameObject* object =
      Utilities::CreateObject(GetBulletPrefab(), position, eng::Quaternion::identity(), "Bullet");
  return object == nullptr ? nullptr : object->GetComponent<Projectile>();
}

Projectile* Gun::GetProjectile() {
  Projectile* projectile = CreateBullet(GetShootPoint());
  if (projectile != nullptr) projectile->SetOwner(_owner.Get());
  return projectile;
}

void Gun::Shoot(const Vector3& direction, IHittable* parent, bool canHit) {
  // An empty gun does nothing here, not even the sound, unless it ignores its bullet count.
  if (IsEmpty() && !_ignoreBulletCount) return;
  if (Projectile* projectile = GetProjectile()) {
    // Owner, damage and hittables are set before MoveTowards sends the projectile off. Damage is
    // rounded down, so 12.8 becomes 12, and the direction is normalized, so its length has no
    // effect.
    projectile->SetDamage(static_cast<int>(std::floor(GetUpgradeValue(Upgrade::Type::Damage))));
    projectile->AddToHittables(parent);
    projectile->MoveTowards(this, direction.Normalized(), canHit);
  }
  if (SoundEffect* sound = gunSound.Get()) sound->Play(1);
  RemoveBullet();
}

// Gives a bare bullet: no owner, damage or movement is set, and the magazine is not touched.
GameObject* Gun::GetPlayerBullet(const Vector3& position) {
  Projectile* projectile = CreateBullet(position);
  return projectile == nullptr ? nullptr : projectile->GetGameObject();
}

eng::Template* Gun::GetBulletPrefab() const {
  if (eng::Template* own = bullet.Get()) return own;
  const GameResources* resources = The::Resources.Get();
  return resources == nullptr ? nullptr : resources->bullet.Get();
}

void Gun::RemoveBullet() {
  if (_ignoreBulletCount) return;
  const int before = _bulletCount;
  --_bulletCount;
  // The empty magazine drops only on the step from 1 to 0: going from 2 to 1 drops nothing, and
  // guns that ignore their count returned above.
  if (before != 1) return;
  const eng::Template* empty = magazine.Get();
  const Transform* drop = magazineDrop.Get();
  if (empty != nullptr && drop != nullptr)
    eng::Instantiate(*empty, drop->Position(), drop->Rotation());
}

GameObject* Gun::GetBulletHole() {
  // The pool is made on the first request that finds a template, the gun's own before the shared
  // one. With neither, the result is null and the next call looks again.
  if (!bulletPool) {
    const eng::Template* hole = bulletHole.Get();
    if (hole == nullptr) {
      const GameResources* resources = The::Resources.Get();
      hole = resources == nullptr ? nullptr : resources->bulletHole.Get();
    }
    if (hole == nullptr) return nullptr;
    bulletPool = std::make_unique<ArrayObjectPooling>(hole, "Bullet_Hole", kBulletHoles);
  }
  return bulletPool->getAvailabeObject();
}

void Gun::UpdateAttachments() {
  UpdateAttachments(GunType(), -1);
}

void Gun::Mount(Transform* spot, const eng::Template& model) {
  // Clearing the spot first makes the new model replace what was there; if two saved attachments
  // share a spot, the later one in the list stays.
  TransformExtensions::DestroyAllChildren(spot);
  GameObject* mounted = eng::Instantiate(model, spot, false);
  if (mounted != nullptr) Utilities::SetLayer(mounted, GetGameObject()->Layer());
}

void Gun::UpdateAttachments(Type type, int skinToUse) {
  const GameResources* resources = The::Resources.Get();
  const GunSave* record = Var::save ? Var::save->arsenal.GetGunData(type) : nullptr;
  if (record != nullptr && resources != nullptr) {
    for (const std::string& id : record->attachments) {
      const AttachmentsData::Data* attachment = resources->GetAttachment(id);
      const eng::Template* model = attachment == nullptr ? nullptr : attachment->prefab.Get();
      if (model == nullptr) continue;
      if (attachment->spot == AttachmentSpot::Scope && scopeSpot) {
        Mount(scopeSpot.Get(), *model);
      } else if (attachment->spot == AttachmentSpot::Muzzle && silencerSpot) {
        Mount(silencerSpot.Get(), *model);
        // Other muzzle attachments are mounted as well, but only this upgrade type marks the gun
        // as silenced.
        if (attachment->upgrade.type == Upgrade::Type::Silencer) _silenced = true;
      }
    }
  }
  // Data already set is kept. The lookup comes before ApplySkin, which takes the skin list from
  // it.
  if (_data == nullptr && resources != nullptr) _data = resources->GetGunData(type);
  ApplySkin(type, skinToUse);
  // Mounting changed the set of renderers, so the list is dropped and ToggleRenderers collects it
  // afresh on its next call.
  renderers.clear();
  renderersCollected_ = false;
}

void Gun::ApplySkin(Type type, int skinToUse) {
  const SkinsData* skins = _data == nullptr ? nullptr : _data->skins.Get();
  eng::MeshRenderer* renderer = rendererForSkin.Get();
  if (skins == nullptr || skins->skins.empty() || renderer == nullptr) return;
  int skin = skinToUse;
  // A negative argument means the saved choice; without a save record that is skin 0.
  if (skin < 0) {
    const GunSave* record = Var::save ? Var::save->arsenal.GetGunData(type) : nullptr;
    skin = record == nullptr ? 0 : record->selected_skin;
  }
  // A saved skin past the list wraps as the menus do; a negative one (a damaged save) is the look
  // the gun starts with.
  if (skin < 0) skin = 0;
  // With 5 skins, a saved 7 gives index 2. The index must not be negative here, as the cast would
  // turn it into a huge number.
  const size_t index = static_cast<size_t>(skin) % skins->skins.size();
  eng::Material* material = renderer->GetMaterial();
  if (material != nullptr) material->SetMainTexture(skins->skins[index].Get());
}

float Gun::HoldCameraDelay() const {
  // Without data the category is Invalid, which takes the default of 0.5.
  switch (_data == nullptr ? Category::Invalid : _data->category) {
    case Category::Assault:
      return 0.3f;
    case Category::Explosive:
      return 0.6f;
    default:
      return 0.5f;
  }
}

void Gun::ToggleRenderers(bool on) {
  if (!renderersCollected_) {
    renderers.clear();
    for (eng::MeshRenderer* r : GetComponentsInChildren<eng::MeshRenderer>(true))
      renderers.emplace_back(r);
    renderersCollected_ = true;
  }
  for (const eng::Ref<eng::MeshRenderer>& r : renderers) {
    // The references are checked on every use, since a renderer may have gone since the list was
    // collected.
    if (eng::MeshRenderer* renderer = r.Get()) renderer->SetEnabled(on);
  }
}

void Gun::ToggleBlikState(bool on) {
  if (GameObject* blik = sniperBlik.Get()) blik->SetActive(on);
}

Vector3 Gun::GetShootPoint() const {
  const Transform* muzzle = shootPoint.Get();
  // Without a muzzle point, bullets start from the gun's own position.
  return muzzle != nullptr ? muzzle->Position() : GetTransform()->Position();
}

void Gun::InitColliders() {
  // Uses the body and collider that Awake looked up, so Awake has to come first. OnDrop is the
  // counterpart that releases them.
  Hold(_rb.Get(), _collider.Get(), false);
}

void Gun::OnDrop() {
  // Without a rigid body there is nothing to release, and the gun stays as it is.
  if (eng::Rigidbody* body = _rb.Get()) Release(*GetTransform(), *body, _collider.Get());
}
