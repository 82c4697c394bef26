#pragma once

#include <cstdint>
#include <functional>

// Where a hit landed on a person.
enum class Hitbox : int32_t { Body = 0, Head = 1 };

// The hit points of a person, the player, a car or a helicopter. The current value is not clamped:
// an overkill leaves it below 0.
class Health {
 public:
  int maxHealth = 0;
  int currentHealth = 0;
  float headshotMultiplier = 2.0f;
  // Told the new current value after each damage; one listener (assigning replaces it).
  std::function<void(int)> onDamaged;

  Health() = default;
  explicit Health(int maximum) : maxHealth(maximum), currentHealth(maximum) {}

  // A head hit deals floor(headshotMultiplier x damage). The new value is stored before the
  // listener runs. Returns the damage applied.
  int OnDamage(int damage, Hitbox box);
  int OnDamage(int damage);
  bool IsAlive() const { return currentHealth > 0; }
  // No notification.
  void Kill() { currentHealth = 0; }
  // currentHealth / maxHealth (below 0 after an overkill); 0 when the maximum is 0.
  float Percentage() const;
  void ResetHealthTo(int health);
  // Raises the maximum and fills up to it.
  void AddHealth(int value);
};
