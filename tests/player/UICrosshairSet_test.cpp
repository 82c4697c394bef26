/*
 * Builds a gun's crosshairs through a UICrosshairSet and checks what is made, shown and replaced.
 * UpdateCrosshairs makes the pair for a gun, first-person before third-person, and returns the
 * fire button's icon; UpdateCrosshair then picks the one shown for a view. Gun data and the save
 * are changed before the crosshairs are built from them. Destroyed objects are checked after a
 * frame has been stepped.
 */
#include "player/UICrosshairSet.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Var.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "player/CrosshairView.h"
#include "player/FirstPersonHands.h"
#include "player/UICrosshairShootHandler.h"

namespace {

using test::CrosshairView;
using FireIcon = UICrosshairSet::FireIcon;

// The expected icon, worked out apart from the set's own choice. A category without a case here
// expects the button to keep its icon.
FireIcon IconOf(Gun::Category category) {
  switch (category) {
    case Gun::Category::Assault:
      return FireIcon::Auto;
    case Gun::Category::Explosive:
      return FireIcon::Explosive;
    default:
      return FireIcon::Unchanged;
  }
}

class UICrosshairSetTest : public CrosshairView {
 protected:
  // The gun's first-person crosshair becomes a bare one whose handler makes plain hands.
  void UseHandsSight(Gun::Type type) {
    WriteContent("Tests/Hands",
                 R"({"name": "Hands", "components": [{"type": "FirstPersonHands"}]})");
    WriteContent("Tests/Sight", R"({"name": "Sight", "components": [{"type": "RectTransform"},
      {"$type": "UICrosshair", "shootHandler": {"ref": ""}},
      {"type": "UICrosshairShootHandler", "hands": "Tests/Hands"}]})");
    // Changes the gun's data and not a crosshair already built, so it has to run before
    // UpdateCrosshairs.
    resources->GetGunData(type)->firstPerson = eng::AssetRef<eng::Template>("Tests/Sight");
  }
};

TEST_F(UICrosshairSetTest, EveryShippedGunShowsItsTwoCrosshairsFittedToIt) {
  // A crosshair with hands warns when it finds no hands camera, which would break the zero warning
  // count below.
  MakeMainCamera();
  ASSERT_EQ(resources->guns.size(), 21u);
  for (const auto& entry : resources->guns) {
    const GunData* data = entry.Get();
    ASSERT_NE(data, nullptr);
    SCOPED_TRACE(data->weaponName);
    Gun* gun = MakeGun(data->type);
    ASSERT_NE(gun, nullptr);
    // Cleared after the gun is made, so the count covers the crosshair update alone.
    log.Clear();
    EXPECT_EQ(set.UpdateCrosshairs(gun), IconOf(data->category));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
    ASSERT_EQ(set.Crosshairs().size(), 2u);
    UICrosshair* first = set.Crosshairs()[0].Get();
    UICrosshair* third = set.Crosshairs()[1].Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(first->type, Cameras::FirstPerson);
    EXPECT_EQ(third->type, Cameras::ThirdPerson);
    // Before any view is chosen, the third-person crosshair is the one shown.
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(third->GetGameObject()->ActiveSelf());
    EXPECT_NE(first->shootHandler.Get(), nullptr);
    EXPECT_EQ(third->shootHandler.Get(), nullptr);
    for (UICrosshair* crosshair : {first, third}) {
      EXPECT_EQ(crosshair->CurrentGun(), gun);
      EXPECT_NE(crosshair->crossHairCenter.Get(), nullptr);
      EXPECT_NE(crosshair->_tracker.Get(), nullptr);
      EXPECT_NE(crosshair->effect.Get(), nullptr);
      EXPECT_NE(crosshair->objectsToHide.Get(), nullptr);
    }
    StepFrames(1);
  }
}

TEST_F(UICrosshairSetTest, TheLiveViewShowsItsCrosshairAndViewsWithoutOneHaveNone) {
  ASSERT_NE(set.UpdateCrosshairs(MakeGun(Gun::Type::AWP)), FireIcon::Auto);
  UICrosshair* first = set.Crosshairs()[0].Get();
  UICrosshair* third = set.Crosshairs()[1].Get();
  struct Case {
    Cameras view;
    UICrosshair* aiming;
    bool firstShown;
    bool thirdShown;
  };
  // Default and Bullet have no crosshair, so switching to them must hide both, whichever was shown
  // before.
  for (const Case& c : {Case{Cameras::FirstPerson, first, true, false},
                        Case{Cameras::ThirdPerson, third, false, true},
                        Case{Cameras::Default, nullptr, false, false},
                        Case{Cameras::Bullet, nullptr, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.view));
    set.UpdateCrosshair(c.view);
    EXPECT_EQ(set.GetCrosshair(c.view), c.aiming);
    EXPECT_EQ(first->GetGameObject()->ActiveSelf(), c.firstShown);
    EXPECT_EQ(third->GetGameObject()->ActiveSelf(), c.thirdShown);
  }
  // Without a camera rig no view is live.
  EXPECT_EQ(set.GetCrosshair(), nullptr);
}

TEST_F(UICrosshairSetTest, OfTwoTemplatesForOneViewTheLaterOneStaysWithAWarning) {
  GunData* data = resources->GetGunData(Gun::Type::Pistol);
  // Both slots get a third-person template. The thirdPerson slot is built second, so its "Rifle"
  // replaces "Assault" and the first-person view is left with none.
  data->firstPerson = eng::AssetRef<eng::Template>("UI/Crosshairs/ThirdPerson/Assault");
  data->thirdPerson = eng::AssetRef<eng::Template>("UI/Crosshairs/ThirdPerson/Rifle");
  Gun* gun = MakeGun(Gun::Type::Pistol);
  set.UpdateCrosshairs(gun);
  EXPECT_TRUE(log.Contains("Pistol has two crosshairs for view 2", eng::LogLevel::Warning));
  ASSERT_EQ(set.Crosshairs().size(), 1u);
  UICrosshair* later = set.Crosshairs()[0].Get();
  EXPECT_EQ(later->GetGameObject()->Name(), "Rifle");
  EXPECT_EQ(set.GetCrosshair(Cameras::ThirdPerson), later);
  EXPECT_EQ(set.GetCrosshair(Cameras::FirstPerson), nullptr);
  EXPECT_TRUE(later->GetGameObject()->ActiveSelf());
  EXPECT_EQ(later->CurrentGun(), gun);
  // The dropped crosshair needs a frame to leave the hierarchy before the children are counted.
  StepFrames(1);
  // Only the one that stays is left under the set's parent.
  EXPECT_EQ(later->GetTransform()->Parent()->ChildCount(), 1);
}

TEST_F(UICrosshairSetTest, TheScopeShowsTheFittedZoomAttachmentsPictureWhenItHasOne) {
  struct Case {
    const char* fitted;
    const char* picture;
  };
  for (const Case& c : {Case{"awp_basic_zoom", "Sprites/Crosshairs/Scope"},
                        Case{"awp_improved_scope", "Sprites/Crosshairs/AWP_ImprovedScope"}}) {
    SCOPED_TRACE(c.fitted);
    // Written to the save before MakeGun, so the gun is made with this attachment fitted. The
    // basic zoom gets the common scope picture, the improved scope its own.
    Var::save->arsenal.GetGunData(Gun::Type::AWP)->attachments = {c.fitted};
    set.UpdateCrosshairs(MakeGun(Gun::Type::AWP));
    const eng::Image* scope = set.Crosshairs()[0]->scope.Get();
    ASSERT_NE(scope, nullptr);
    ASSERT_NE(scope->GetSprite(), nullptr);
    EXPECT_EQ(scope->GetSprite()->Path(), c.picture);
  }
}

TEST_F(UICrosshairSetTest, AGunSwitchReplacesBothCrosshairsAndTheHands) {
  MakeMainCamera();
  // A stale pair of hands from the scene goes too.
  eng::GameObject::Create("Stale", mount);
  UseHandsSight(Gun::Type::AWP);
  UseHandsSight(Gun::Type::M4A1);
  Gun* awp = MakeGun(Gun::Type::AWP);
  set.UpdateCrosshairs(awp);
  StepFrames(1);
  // A copy, since the next update replaces the set's list. Its Refs then tell whether the old
  // crosshairs were destroyed.
  const std::vector<eng::Ref<UICrosshair>> old = set.Crosshairs();
  ASSERT_EQ(old.size(), 2u);
  const eng::Ref<FirstPersonHands> oldHands = old[0]->Hands();
  ASSERT_TRUE(oldHands);
  EXPECT_EQ(oldHands->GetGun(), awp);
  EXPECT_EQ(oldHands->GetGameObject()->Layer(), eng::ProjectSettings::NameToLayer("60Fov"));
  // One child means the stale object is gone and just one pair of hands was added.
  ASSERT_EQ(mount->ChildCount(), 1);

  Gun* m4 = MakeGun(Gun::Type::M4A1);
  set.UpdateCrosshairs(m4);
  // An update leaves the third-person crosshair shown, so the first-person view has to be chosen
  // before the hands camera is checked.
  set.UpdateCrosshair(Cameras::FirstPerson);
  StepFrames(1);
  for (const eng::Ref<UICrosshair>& crosshair : old)
    EXPECT_FALSE(crosshair);
  EXPECT_FALSE(oldHands);
  ASSERT_EQ(mount->ChildCount(), 1);
  FirstPersonHands* hands = set.Crosshairs()[0]->Hands();
  ASSERT_NE(hands, nullptr);
  EXPECT_EQ(hands->GetGun(), m4);
  // The new first-person crosshair is shown, so the hands camera draws.
  EXPECT_TRUE(handsCam->ActiveSelf());
  // The hands belong to the first-person crosshair, so their camera goes off along with it.
  set.UpdateCrosshair(Cameras::ThirdPerson);
  EXPECT_FALSE(handsCam->ActiveSelf());
}

TEST_F(UICrosshairSetTest, WithoutTheHandsCameraOrItsMountTheCrosshairWorksWithoutHands) {
  UseHandsSight(Gun::Type::AWP);
  struct Case {
    int depth;
    const char* missing;
  };
  // At depth 0 the main camera lacks the hands camera; at depth 1 that camera exists but the mount
  // for the hands does not.
  for (const Case& c : {Case{0, "no \"60FovCam\""}, Case{1, "no \"1st_Person_Hands\""}}) {
    SCOPED_TRACE(c.missing);
    // The previous case's camera must be gone first, or Main() could still find it in place of the
    // new one.
    if (eng::Camera* previous = eng::Camera::Main()) {
      eng::Destroy(previous->GetGameObject());
      StepFrames(1);
    }
    MakeMainCamera(c.depth);
    log.Clear();
    set.UpdateCrosshairs(MakeGun(Gun::Type::AWP));
    EXPECT_TRUE(log.Contains(c.missing, eng::LogLevel::Warning));
    UICrosshair* first = set.Crosshairs()[0].Get();
    EXPECT_EQ(first->Hands(), nullptr);
    set.UpdateCrosshair(Cameras::FirstPerson);
    // A shot still reaches the handler, which has to cope with having no hands.
    first->OnShoot();
    StepFrames(1);
  }
}

TEST_F(UICrosshairSetTest, TheLevelsEndHidesThePartsToHideOfEveryCrosshair) {
  set.UpdateCrosshairs(MakeGun(Gun::Type::Bazooka));
  set.HideAll();
  // Hiding switches off the group of parts and leaves the crosshairs themselves in the set, their
  // centres still referenced.
  for (const eng::Ref<UICrosshair>& crosshair : set.Crosshairs()) {
    EXPECT_FALSE(crosshair->objectsToHide->ActiveSelf());
    EXPECT_NE(crosshair->crossHairCenter.Get(), nullptr);
  }
}

}  // namespace
