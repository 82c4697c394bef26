// A player's first kill in the shipped scene and level, driven only by fingers on the screen: a
// finger goes down on the start target (the scope rises), drags until the crosshair lies on the
// enemy's chest, and lifts (the shot). The run logs what it did.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "engine/Log.h"
#include "math/Mathf.h"
#include "physics/Physics.h"
#include "player/Controls.h"
#include "player/PlayScene.h"
#include "player/UICrosshair.h"
#include "world/Character.h"
#include "world/Enemy.h"
#include "world/Humanoid.h"
#include "world/ObjectivesStatus.h"
#include "world/World.h"

namespace {

class FingerShotTest : public test::PlayScene {};

// Degrees from the aim to the target around the vertical axis (positive: to the right) and
// above it (positive: the target is higher).
eng::Vector2 AimError(const eng::Ray& aim, const eng::Vector3& target) {
  const eng::Vector3 to = (target - aim.origin).Normalized();
  const float yawAim = std::atan2(aim.direction.x, aim.direction.z);
  const float yawTo = std::atan2(to.x, to.z);
  const float pitchAim = std::asin(aim.direction.y);
  const float pitchTo = std::asin(to.y);
  return {eng::Mathf::DeltaAngle(yawAim * eng::Mathf::kRad2Deg, yawTo * eng::Mathf::kRad2Deg),
          (pitchTo - pitchAim) * eng::Mathf::kRad2Deg};
}

TEST_F(FingerShotTest, FingersAimAtAnEnemyInTheFirstLevelFireAndKillIt) {
  StartLevel();
  ASSERT_EQ(gameplay->GetWorld()->Info().currentLevel, "Level_1_1");
  MakePlayer();
  // The level's one target, announced as its spot announces it.
  auto* enemy = PlaceHumanoid<Enemy>({6, 0, 4});
  enemy->SetMovementType(Humanoid::MovementType::Standing);
  GameEvents::onEnemyCreated.Raise(enemy, nullptr);
  eng::Transform* chest = enemy->GetCharacter()->GetBone(Character::Bones::Body);
  ASSERT_NE(chest, nullptr);
  const eng::Vector3 at = enemy->GetTransform()->Position();
  eng::Log::Info("Finger run: enemy placed at ({}, {}, {}) in {}", at.x, at.y, at.z,
                 gameplay->GetWorld()->Info().currentLevel);
  int killed = 0;
  eng::ScopedConnection kills = GameEvents::onActorKilled.Subscribe([&killed, enemy](Actor* a) {
    if (a == enemy) ++killed;
  });

  // Drags `finger` until the crosshair lies within `tolerance` degrees of the chest, a few pixels
  // a frame as a thumb would; a thumb near the screen's edge lets go and takes hold again at
  // `grip` when `regrip` allows. The frames it took.
  eng::Vector2 finger;
  auto aim = [&](float tolerance, bool regrip, eng::Vector2 grip) {
    int frames = 0;
    for (; frames < 1500; ++frames) {
      const UICrosshair* crosshair = controls->GetCrosshair();
      EXPECT_NE(crosshair, nullptr);
      if (crosshair == nullptr) return frames;
      const eng::Ray ray = eng::Camera::Main()->ScreenPointToRay(crosshair->GetScreenPos());
      const eng::Vector2 error = AimError(ray, chest->Position());
      if (std::abs(error.x) < tolerance && std::abs(error.y) < tolerance) return frames;
      const auto step = [](float e) { return std::clamp(e * 4, -6.0f, 6.0f); };
      finger += eng::Vector2{step(error.x), step(error.y)};
      const float w = static_cast<float>(eng::Screen::Width());
      const float h = static_cast<float>(eng::Screen::Height());
      if (regrip && (finger.x < w * 0.2f || finger.x > w * 0.8f || finger.y < h * 0.1f ||
                     finger.y > h * 0.9f)) {
        Lift();
        StepFrames(2);
        finger = grip;
      }
      Press(finger);
      StepFrames(1);
    }
    return frames;
  };

  // A drag on the open view turns it roughly onto the enemy.
  finger = View();
  Press(finger);
  StepFrames(1);
  const int rough = aim(1.0f, true, View());
  Lift();
  StepFrames(30);
  eng::Log::Info("Finger run: view turned onto the enemy by {} frames of drag; game running {}",
                 rough, gameplay->IsGameRunning());

  // Down on the start target: the scope rises; the same finger lays the crosshair on the chest.
  finger = Target();
  Press(finger);
  StepFrames(30);
  ASSERT_EQ(controls->GetFocus(), Focus::Focused);
  eng::Log::Info("Finger run: finger down on the start target at ({}, {}), focus Focused", finger.x,
                 finger.y);
  const int fine = aim(0.15f, false, Target());
  ASSERT_EQ(controls->GetFocus(), Focus::Focused);
  // Hold still for the release to count.
  StepFrames(15);
  eng::Log::Info("Finger run: crosshair on the chest after {} frames of drag, finger at ({}, {})",
                 fine, finger.x, finger.y);

  int shots = 0;
  eng::ScopedConnection shot = Controls::onShoot.Subscribe([&shots](eng::Vector3 direction) {
    ++shots;
    eng::Log::Info("Finger run: shot along ({:.3f}, {:.3f}, {:.3f})", direction.x, direction.y,
                   direction.z);
  });
  eng::ScopedConnection ends =
      GameEvents::onHit.Subscribe([](Projectile*, eng::Vector3 point, bool miss) {
        eng::Log::Info("Finger run: the bullet {} at ({:.2f}, {:.2f}, {:.2f})",
                       miss ? "ended on the scenery" : "struck", point.x, point.y, point.z);
      });
  Lift();
  StepFrames(30);
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(enemy->IsAlive());
  eng::Log::Info("Finger run: enemy alive {}, health {}, cause of death {}", enemy->IsAlive(),
                 enemy->GetHealth().currentHealth, static_cast<int>(enemy->CauseOfDeath()));
  EXPECT_EQ(gameplay->Status(), ObjectivesStatus::Win) << "the one target is dead";
  eng::Log::Info("Finger run: level result {}", static_cast<int>(gameplay->Status()));
}

}  // namespace
