// The save's next level autoplayed with each special gun the save can select: the railgun and the
// WA2000 in the level's own sniper mode, the tracker-sighted Sport, the guided-rocket launcher and
// the triangle launcher with the player remade for their modes. Each run logs the level's line.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AutoPlayScene.h"
#include "AutoPlayer.h"
#include "audio/AudioPlayLog.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "engine/Log.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/UICrosshair.h"
#include "player/UIGameplay.h"

namespace {

class SpecialGunsTest : public test::AutoPlayScene {};

TEST_F(SpecialGunsTest, EachSpecialGunPlaysALevelToItsEnd) {
  struct Case {
    Gun::Type gun;
    Gun::Category category;
    ShootingMode mode;
    // The level's own player holds the save's sniper; the others are remade for their mode.
    bool remade;
    const char* crosshair;
    // A clip that tells the gun's own part worked (a snap, a lock, a split); none to count.
    const char* sign;
  };
  const Case cases[] = {
      {Gun::Type::Railgun, Gun::Category::Sniper, ShootingMode::Sniper, false, "Railgun",
       "Audio/Clips/RailGunSnap"},
      {Gun::Type::WA2000, Gun::Category::Sniper, ShootingMode::Sniper, false, "WA2000", nullptr},
      {Gun::Type::Sport, Gun::Category::Assault, ShootingMode::Automatic, true, "Tracker",
       "Audio/Clips/SportSnap"},
      {Gun::Type::SciFiLauncher, Gun::Category::Explosive, ShootingMode::Explosive, true,
       "Launcher", nullptr},
      {Gun::Type::TriangleLauncher, Gun::Category::Explosive, ShootingMode::Explosive, true,
       "TriangleLauncher", "Audio/Clips/TriangleLock"},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.gun));
    // A player who has played owns the category's first gun (a first shot unlocks it, and
    // selects it) and has chosen the special one over it.
    Arsenal& arsenal = Var::save->arsenal;
    const Gun::Type first = Arsenal::DefaultGun(c.category);
    arsenal.UnlockGun(first, *The::Resources->GetGunData(first));
    arsenal.SelectGunForCategory(c.category, c.gun);
    Var::SaveGame();
    StartLevel();
    if (c.remade) MakePlayer(c.mode);
    Player* held = eng::GameObject::FindObjectOfType<Player>();
    ASSERT_NE(held, nullptr);
    ASSERT_NE(held->CurrentGun(), nullptr);
    ASSERT_EQ(held->CurrentGun()->GunType(), c.gun);
    const UIGameplay* screen = eng::GameObject::FindObjectOfType<UIGameplay>();
    ASSERT_NE(screen, nullptr);
    const UICrosshair* sight = screen->Crosshairs().GetCrosshair(Cameras::FirstPerson);
    ASSERT_NE(sight, nullptr);
    EXPECT_EQ(sight->Name(), c.crosshair);
    const std::string weapon = held->CurrentGun()->GetData()->weaponName;

    const auto signs = [&c] {
      size_t n = 0;
      for (const eng::AudioPlay& play : eng::AudioPlayLog::Entries())
        n += c.sign != nullptr && play.clip == c.sign ? 1 : 0;
      return n;
    };
    const size_t signsBefore = signs();
    AutoPlayer player;
    const std::optional<AutoPlayer::LevelEnd> end = Play(player);
    ASSERT_TRUE(end);
    const size_t signed_ = signs() - signsBefore;
    eng::Log::Info("Special gun {}: {} plays of {}", weapon, signed_,
                   c.sign != nullptr ? c.sign : "nothing counted");
    if (c.sign != nullptr) {
      EXPECT_GE(signed_, 1u);
    }
    EXPECT_NE(end->result, ObjectivesStatus::None);
    EXPECT_GE(end->shots, 1);
  }
}

}  // namespace
