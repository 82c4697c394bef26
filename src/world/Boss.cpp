#include "world/Boss.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "core/The.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/Sounds.h"
#include "engine/Transform.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "world/Character.h"

ENG_REGISTER(Boss)

namespace {

// The double product of two decimals can land a hair above the whole number they make (1.1 x 100
// is 110.00000000000001): far below any fraction a float multiplier can carry.
constexpr double kProductSlack = 1e-12;

}  // namespace

int Boss::ScaledHealth(float multiplier, int maximum) {
  // The shortest decimal that reads back as the float is the number the configuration wrote.
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, multiplier);
  double decimal = 0;
  std::from_chars(text, written.ptr, decimal);
  const double product = decimal * maximum;
  if (!(product > 0)) return 0;
  const double whole = std::ceil(product - product * kProductSlack);
  return whole >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(whole);
}

void Boss::Awake() {
  Enemy::Awake();
  if (::Character* character = GetCharacter())
    character->GetTransform()->SetLocalScale(eng::Vector3{kScale, kScale, kScale});
}

void Boss::SetDefaultHealth() {
  SetHealth(::Health(kDefaultHealth));
}

void Boss::SetHealth(const ::Health& health) {
  ::Health scaled = health;
  scaled.ResetHealthTo(
      ScaledHealth(TelvKit::gameConfig().gameplay_boss_health_multiplier, health.maxHealth));
  Enemy::SetHealth(scaled);
}

void Boss::PlayDeadSound(DeathCause cause) {
  Enemy::PlayDeadSound(cause);
  const Sounds* sounds = The::UISounds.Get();
  if (sounds == nullptr) return;
  if (SoundEffect* sound = sounds->enemyBossKilled.Get()) sound->Play(1);
}
