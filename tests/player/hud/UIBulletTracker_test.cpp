/*
 * Checks three ammo displays, text, laser and bullet pictures, against one gun whose magazine is
 * known. The fixture starts the game, creates the gun for an enemy owner and makes a canvas on
 * which the displays are instantiated. A display takes the gun's current bullets as its full
 * magazine when tracking starts, then updates when the shoot or reload event is raised. Bullets
 * therefore have to be removed, or the gun reloaded, before the event goes out.
 */
#include "player/hud/UIBulletTracker.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "core/GameResources.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "player/Controls.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/IWeaponOwner.h"
#include "player/hud/LaserBulletTracker.h"
#include "player/hud/UIBulletTrackerWithBullets.h"
#include "player/hud/UIBulletTrackerWithText.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/TextGraphic.h"
#include "world/Actor.h"

namespace {

// An enemy holds a magazine of Gun::kEnemyBullets.
class Holder : public Actor, public IWeaponOwner {
  ENG_OBJECT(Holder, Actor)

 public:
  // The owner's actions do nothing, because the tests spend bullets on the gun directly.
  void Shoot() override {}
  void Shoot(Hit, const eng::Vector3&) override {}
  void AimAt(eng::Transform*) override {}
  void UpdateAim(eng::Transform*) override {}
};

class UIBulletTrackerTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GameResources* resources = StartGame();
    ASSERT_NE(resources, nullptr);
    GunData* data = resources->GetGunData(Gun::Type::AWP);
    ASSERT_NE(data, nullptr);
    gun = eng::Instantiate(*data->gun.Get())->GetComponent<Gun>();
    gun->Initialize(data, eng::GameObject::Create("Enemy")->AddComponent<Holder>(), false);
    // The expected counts and percentages below rest on this magazine size.
    ASSERT_EQ(gun->Bullets(), Gun::kEnemyBullets);
    canvas = eng::GameObject::Create("UI");
    canvas->AddComponent<eng::Canvas>();
  }

  // Instantiates the display under the canvas. The result is null if the prefab's root does not
  // carry the component T.
  template <class T>
  T* Display(const char* path) {
    eng::GameObject* made =
        eng::Instantiate(*eng::Resources::Load<eng::Template>(path), canvas->GetTransform());
    return made->GetComponent<T>();
  }

  // Spends `n` bullets as shots do, each telling the displays.
  void Shoot(int n) {
    for (int i = 0; i < n; ++i) {
      // The bullet goes first, so that the displays read the new count when the event reaches
      // them.
      gun->RemoveBullet();
      Controls::onShoot.Raise(eng::Vector3::forward());
    }
  }

  Gun* gun = nullptr;
  eng::GameObject* canvas = nullptr;
};

TEST_F(UIBulletTrackerTest, TheTextAndLaserDisplaysCountDownWithEachShotAndFillAgainOnReload) {
  auto* text = Display<UIBulletTrackerWithText>("UI/HUD/Ammo/TextTracker");
  auto* laser = Display<LaserBulletTracker>("UI/HUD/Ammo/LaserTracker");
  text->SetGunToTrack(gun);
  laser->SetGunToTrack(gun);
  struct Case {
    int shots;
    const char* count;
    const char* percent;
    float fill;
  };
  // The shots add up from case to case: 0, 5, 2 and 3 leave 10, 5, 3 and 0 bullets.
  for (const Case c : {Case{0, "x10", "100%", 1}, Case{5, "x5", "50%", 0.5f},
                       Case{2, "x3", "30%", 0.3f}, Case{3, "x0", "0%", 0}}) {
    Shoot(c.shots);
    EXPECT_EQ(text->text->GetText(), c.count);
    EXPECT_FLOAT_EQ(text->fill->FillAmount(), c.fill) << c.count;
    EXPECT_EQ(laser->text->GetText(), c.percent);
    EXPECT_FLOAT_EQ(laser->fill->FillAmount(), c.fill) << c.percent;
    // No frame is stepped after the shots, so the value has to follow within the event and not
    // ease towards its goal.
    EXPECT_FLOAT_EQ(laser->floatedValue, c.fill) << c.percent;
  }
  gun->Reload();
  GameEvents::onReloaded.Raise();
  EXPECT_EQ(text->text->GetText(), "x10");
  EXPECT_EQ(laser->text->GetText(), "100%");
}

TEST_F(UIBulletTrackerTest, TheLaserShowsAtMostSevenDigitsAndAnEmptyMagazineShowsNothingBroken) {
  auto* laser = Display<LaserBulletTracker>("UI/HUD/Ammo/LaserTracker");
  auto* text = Display<UIBulletTrackerWithText>("UI/HUD/Ammo/TextTracker");
  // Two bullets go before tracking starts, so the laser takes 8 as full. Three shots then leave 5
  // / 8 = 62.5%.
  gun->RemoveBullet();
  gun->RemoveBullet();
  laser->SetGunToTrack(gun);
  Shoot(3);
  EXPECT_EQ(laser->text->GetText(), "62.5%");
  Shoot(2);
  // Tracking again makes the 3 remaining bullets the full magazine, and two shots leave 1 / 3,
  // which is cut to seven digits.
  laser->SetGunToTrack(gun);
  Shoot(2);
  EXPECT_EQ(laser->text->GetText(), "33.33333%");
  // Tracking starts on an empty magazine: nothing to divide by.
  Shoot(1);
  laser->SetGunToTrack(gun);
  text->SetGunToTrack(gun);
  EXPECT_EQ(laser->text->GetText(), "0%");
  EXPECT_FLOAT_EQ(laser->fill->FillAmount(), 0);
  EXPECT_EQ(text->text->GetText(), "x0");
  EXPECT_FLOAT_EQ(text->fill->FillAmount(), 0);
}

TEST_F(UIBulletTrackerTest, TheBulletPicturesShowTheFullMagazineAndDimTheSpentOnes) {
  auto* bullets = Display<UIBulletTrackerWithBullets>("UI/HUD/Ammo/BulletsTracker");
  const eng::Transform* layout = bullets->layout.Get();
  // There must be more pictures than bullets, or the check that the surplus ones are hidden would
  // test nothing.
  ASSERT_GT(layout->ChildCount(), Gun::kEnemyBullets);
  bullets->SetGunToTrack(gun);
  Shoot(4);
  for (int i = 0; i < layout->ChildCount(); ++i) {
    const eng::GameObject* b = layout->GetChild(i)->GetGameObject();
    EXPECT_EQ(b->ActiveSelf(), i < Gun::kEnemyBullets) << i;
    // Four of ten bullets are spent, so the first six pictures stay opaque. The rest are dim,
    // including the hidden ones past the magazine.
    EXPECT_FLOAT_EQ(b->GetComponent<eng::Image>()->GetColor().a, i < 6 ? 1 : 0.1f) << i;
  }
}

}  // namespace
