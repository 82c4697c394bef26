/*
 * Keeps the hit point arithmetic; the head-hit overload scales the damage and passes it to the
 * plain one, which notifies the listener.
 */
#include "world/Health.h"

#include <cmath>

int Health::OnDamage(int damage, Hitbox box) {
  // Rounded down: 5 damage at a multiplier of 2.5 becomes 12.
  if (box == Hitbox::Head)
    damage = static_cast<int>(std::floor(headshotMultiplier * static_cast<float>(damage)));
  return OnDamage(damage);
}

int Health::OnDamage(int damage) {
  currentHealth -= damage;
  if (onDamaged) onDamaged(currentHealth);
  return damage;
}

float Health::Percentage() const {
  if (maxHealth == 0) return 0.0f;
  return static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
}

void Health::ResetHealthTo(int health) {
  maxHealth = health;
  currentHealth = health;
}

void Health::AddHealth(int value) {
  // At 30 of 100, adding 50 gives 150 of 150.
  maxHealth += value;
  currentHealth = maxHealth;
}
