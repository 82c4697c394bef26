/*
 * Checks how hit points fall, rise and reset: a table runs one hit each through a fresh Health,
 * then a single object goes through a chain of calls. The table's listener reads the percentage
 * from inside the callback, so the new value must be stored before listeners are told.
 */
#include "world/Health.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/Interruption.h"

namespace {

// Hit points: head hits multiply, nothing clamps, and a maximum of 0 reads 0 per cent.
TEST(HealthTest, DamageAndPercentage) {
  struct Case {
    int max;
    int damage;
    Hitbox box;
    int applied;
    int left;
    float percentage;
  };
  const Case cases[] = {
      {100, 35, Hitbox::Head, 70, 30, 0.3f},  {100, 0, Hitbox::Head, 0, 100, 1.0f},
      {100, 35, Hitbox::Body, 35, 65, 0.65f}, {50, 80, Hitbox::Body, 80, -30, -0.6f},  // overkill
      {0, 10, Hitbox::Body, 10, -10, 0.0f},  // no maximum: no NaN, no infinity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    Health health(c.max);
    std::vector<int> told;
    float seen = -1;
    health.onDamaged = [&](int value) {
      told.push_back(value);
      seen = health.Percentage();
    };
    EXPECT_EQ(health.OnDamage(c.damage, c.box), c.applied);
    EXPECT_EQ(health.currentHealth, c.left);
    // Comparing the whole list demands exactly one call per hit, even for the row with damage 0,
    // which still reports 100.
    EXPECT_EQ(told, std::vector<int>{c.left});
    EXPECT_FLOAT_EQ(seen, c.percentage);  // the listener sees the damaged value
    EXPECT_EQ(health.IsAlive(), c.left > 0);
  }
}

TEST(HealthTest, ResetsAndRaises) {
  Health health(100);
  health.OnDamage(60);
  // Health stands at 40 here, and 50 more gives 150, not 90: the maximum grows and the current
  // value is filled up to it.
  health.AddHealth(50);
  EXPECT_EQ(health.maxHealth, 150);
  EXPECT_EQ(health.currentHealth, 150);
  health.ResetHealthTo(20);
  EXPECT_EQ(health.maxHealth, 20);
  EXPECT_EQ(health.currentHealth, 20);
  int calls = 0;
  health.onDamaged = [&calls](int) { ++calls; };
  health.Kill();
  EXPECT_FALSE(health.IsAlive());
  EXPECT_EQ(calls, 0);
}

}  // namespace
