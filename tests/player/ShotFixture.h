#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioPlayLog.h"
#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "core/GameResources.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/IExplodable.h"
#include "player/IHittable.h"
#include "player/Projectile.h"
#include "world/Explosive.h"

namespace test {

// What happened in a scene, in order: hittables hit and explodables reached, by object name.
struct ShotRecord {
  std::vector<std::string> hits;
  std::vector<ProjectileHitData> hitData;
  std::vector<std::string> explosions;
};

// A hittable that records its hits and the blasts that reach it, and answers as it is told.
class RecordingHittable : public eng::Behaviour, public IHittable, public IExplodable {
  ENG_OBJECT(RecordingHittable, eng::Behaviour)

 public:
  ShotRecord* record = nullptr;
  bool destroys = false;
  bool ignoreMultiHit = false;
  // Runs inside OnHit (to change the scene in the middle of a step).
  std::function<void()> onHit;

  void OnHit(const ProjectileHitData& data) override {
    if (record != nullptr) {
      record->hits.push_back(Name());
      record->hitData.push_back(data);
    }
    if (onHit) onHit();
  }
  bool DestroysProjectile() override { return destroys; }
  eng::Transform* GetTarget() override { return GetTransform(); }
  bool IgnoreMultiHitCheck() override { return ignoreMultiHit; }
  void OnExplosion(const ExplosionData&) override {
    if (record != nullptr) record->explosions.push_back(Name());
  }
};

// The game started on the shipped content with an audio manager, and helpers that build a
// shooting range: static walls, bodies that are hittable, the player's sound zone, and shots
// from the shipped bullet templates.
class ShotFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    resources = StartGame();
    ASSERT_NE(resources, nullptr);
    const eng::Template* audio = eng::Resources::Load<eng::Template>("Prefabs/AudioManager");
    ASSERT_NE(audio, nullptr);
    eng::Instantiate(*audio);
    GameEvents::onHit.Subscribe([this](Projectile*, eng::Vector3 point, bool miss) {
      hitEvents.push_back({point, miss});
    });
    GameEvents::onExplosion.Subscribe([this](eng::Vector3 at) { blasts.push_back(at); });
  }

  // Public, so scene tables can build through the fixture.
 public:
  struct HitEvent {
    eng::Vector3 point;
    bool miss = false;
  };

  // A static box; on "Default" unless told.
  eng::GameObject* Wall(const eng::Vector3& center, const eng::Vector3& size,
                        std::string_view layer = "Default") {
    eng::GameObject* g = eng::GameObject::Create("Wall");
    g->GetTransform()->SetPosition(center);
    g->AddComponent<eng::BoxCollider>()->SetSize(size);
    Utilities::SetLayer(g, layer);
    return g;
  }

  // A kinematic body with a sphere collider and a recording hittable, on "Enemy" unless told.
  RecordingHittable* Body(const std::string& name, const eng::Vector3& center, float radius = 0.4f,
                          std::string_view layer = "Enemy") {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->GetTransform()->SetPosition(center);
    auto* body = g->AddComponent<eng::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    g->AddComponent<eng::SphereCollider>()->SetRadius(radius);
    Utilities::SetLayer(g, layer);
    auto* hittable = g->AddComponent<RecordingHittable>();
    hittable->record = &record;
    return hittable;
  }

  // A collider without a body on "Car", with a recording hittable.
  RecordingHittable* CarPanel(const std::string& name, const eng::Vector3& center,
                              const eng::Vector3& size) {
    eng::GameObject* g = Wall(center, size, "Car");
    g->SetName(name);
    auto* hittable = g->AddComponent<RecordingHittable>();
    hittable->record = &record;
    return hittable;
  }

  // The player's sound zone: a trigger sphere on "SFXCatcher".
  eng::GameObject* Catcher(const eng::Vector3& center, float radius) {
    eng::GameObject* g = eng::GameObject::Create("SFXCatcher");
    g->GetTransform()->SetPosition(center);
    auto* sphere = g->AddComponent<eng::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    Utilities::SetLayer(g, "SFXCatcher");
    return g;
  }

  // The player's gun of that type, the source of shots (its bullet holes).
  Gun* SourceGun(Gun::Type type = Gun::Type::AWP) {
    GunData* data = resources->GetGunData(type);
    eng::GameObject* g = eng::Instantiate(*data->gun.Get());
    Gun* gun = g->GetComponent<Gun>();
    gun->Initialize(data, nullptr, false);
    return gun;
  }

  // A shot of the bullet template at `path` from `from` along `direction`, launched as a gun
  // launches it.
  Projectile* Fire(std::string_view path, const eng::Vector3& from, const eng::Vector3& direction,
                   Gun* gun = nullptr, bool canHit = true) {
    const eng::Template* t = eng::Resources::Load<eng::Template>(path);
    EXPECT_NE(t, nullptr) << path;
    if (t == nullptr) return nullptr;
    eng::GameObject* g = Utilities::CreateObject(t, from, eng::Quaternion::identity(), "Bullet");
    auto* projectile = g->GetComponent<Projectile>();
    EXPECT_NE(projectile, nullptr) << path;
    if (projectile == nullptr) return nullptr;
    projectile->SetDamage(55);
    projectile->MoveTowards(gun, direction.Normalized(), canHit);
    return projectile;
  }

  // Plays whose clip path starts with `prefix` since the start.
  static size_t Plays(std::string_view prefix) {
    size_t n = 0;
    for (const eng::AudioPlay& play : eng::AudioPlayLog::Entries())
      n += play.clip.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  // Live objects of that name.
  static std::vector<eng::GameObject*> Named(std::string_view name) {
    std::vector<eng::GameObject*> found;
    for (eng::GameObject* g : eng::GameObject::AllObjects(true)) {
      if (g->Name() == name && !g->IsDestroyPending()) found.push_back(g);
    }
    return found;
  }

  GameResources* resources = nullptr;
  ShotRecord record;
  std::vector<HitEvent> hitEvents;
  std::vector<eng::Vector3> blasts;
};

}  // namespace test
