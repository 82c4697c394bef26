/*
 * Plays a started level and checks the HUD as the scene assembles it, with the player's health bar
 * at the centre. StartLevel builds the scene without a player, so the tests that need one call
 * MakePlayer afterwards. A hit goes through Player::OnHit and from there reaches both the bar,
 * which slides and pulses its heart, and the hit indicator's arrow.
 */
#include "player/hud/UIPlayerHealthbar.h"

#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/The.h"
#include "core/ui/UISlicedProgress.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "player/PlayScene.h"
#include "player/Projectile.h"
#include "player/UIGameplay.h"
#include "player/hud/HudStandIns.h"
#include "player/hud/UIControls.h"
#include "player/hud/UIHitIndicator.h"
#include "player/hud/UIObjectIndicator.h"
#include "player/hud/UISlowMoOverlay.h"
#include "player/hud/UIWorldFloatingTexts.h"
#include "player/hud/WorldCanvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {

using eng::GameObject;

class UIPlayerHealthbarTest : public test::PlayScene {
 protected:
  void SetUp() override {
    PlayScene::SetUp();
    StartLevel();
    bar = GameObject::FindObjectOfType<UIPlayerHealthbar>();
    ASSERT_NE(bar, nullptr);
  }

  float Fill() const { return bar->lifebar->GetFill(); }
  // The width of the bar as a share of its parent's, from 0 to 1. It is compared beside the fill
  // because the drawn size has to agree with the stored value.
  float Width() const {
    return bar->lifebar->GetComponent<eng::RectTransform>()->Size().x /
           bar->lifebar->GetTransform()
               ->Parent()
               ->GetGameObject()
               ->GetComponent<eng::RectTransform>()
               ->Size()
               .x;
  }

  UIPlayerHealthbar* bar = nullptr;
};

TEST_F(UIPlayerHealthbarTest, ThePlayedSceneHasTheWorldTextsAndTheHud) {
  const WorldCanvas* canvas = The::WorldCanvas.Get();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(The::WorldTexts->GetTransform()->Parent(), canvas->GetTransform());
  EXPECT_EQ(The::DamageTexts->GetTransform()->Parent(), canvas->GetTransform());
  EXPECT_NE(GameObject::FindObjectOfType<UIHitIndicator>(), nullptr);
  EXPECT_NE(GameObject::FindObjectOfType<UISlowMoOverlay>(), nullptr);
  // A box far to the left of the view is marked inside the left edge of the screen.
  const eng::Transform* view = eng::Camera::Main()->GetTransform();
  GameObject* box = GameObject::Create("TrackedBox");
  // Placed relative to the camera, ten units ahead and a thousand to the left, so it is off screen
  // wherever the level puts the view.
  box->GetTransform()->SetPosition(view->Position() + view->Forward() * 10 - view->Right() * 1000);
  GameEvents::onTrackableCreated.Raise(box->AddComponent<test::TrackedBox>());
  StepFrames(1);
  const auto* indicator = GameObject::FindObjectOfType<UIObjectIndicator>();
  ASSERT_EQ(indicator->Tracked().size(), 1u);
  const eng::Transform* marker = indicator->Tracked()[0].uiTracker->GetTransform();
  EXPECT_TRUE(marker->GetGameObject()->ActiveInHierarchy());
  // The marker's position belongs to the UI camera's space, so it is projected to pixels first.
  // Its centre then lies 60 pixels inside the left edge.
  EXPECT_NEAR(The::UICamera->WorldToScreenPoint(marker->Position()).x, 60, 1);
  // The controls show their overlay from the level's set-up on.
  const UIControls* overlay = controls->uiGameplay->GetControls();
  ASSERT_NE(overlay, nullptr);
  // Checked before a player exists: the level's set-up alone has to bring the overlay into its
  // resting state.
  EXPECT_TRUE(overlay->fireButton->ActiveSelf());
  EXPECT_FALSE(overlay->hiddenFire->ActiveSelf());
  MakePlayer();
  // A finger on the view moves the focus to Unfocused, and the controls pass this on to the
  // overlay, which swaps the fire button for its hidden twin.
  Press(View());
  StepFrames(2);
  EXPECT_EQ(controls->GetFocus(), Focus::Unfocused);
  EXPECT_FALSE(overlay->fireButton->ActiveSelf());
  EXPECT_TRUE(overlay->hiddenFire->ActiveSelf());
}

TEST_F(UIPlayerHealthbarTest, TheBarShowsThePlayersHealthAndSlidesDownWithEachEnemyHit) {
  MakePlayer();
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_FLOAT_EQ(Width(), 1);
  const int max = player->GetHealth().maxHealth;
  // The damage below is a whole-number quarter of the maximum. With 3 points or fewer it would
  // round down to 0 and the hit would take nothing.
  ASSERT_GT(max, 3);
  auto* enemy = GameObject::Create("Enemy")->AddComponent<test::GunHolder>();
  enemy->GetTransform()->SetPosition(player->GetTransform()->Position() + eng::Vector3(10, 0, 5));
  ProjectileHitData hit;
  hit.source = enemy;
  hit.damage = max / 4;
  player->OnHit(hit);
  // Read back from the player after the hit, so the rounding of the quarter does not matter: 101
  // points lose 25 and leave 76 / 101.
  const float expected = player->GetHealth().Percentage();
  const eng::Transform* heart = bar->_hearth->GetTransform();
  StepSeconds(0.1);
  // A tenth of a second in, the fill must lie strictly between the new value and the full bar,
  // which rules out a jump. The heart is still in its pulse, so its scale is not 1.
  EXPECT_GT(Fill(), expected);
  EXPECT_LT(Fill(), 1);
  EXPECT_NE(heart->LocalScale().x, 1);
  // In all 0.35 seconds after the hit, both the slide and the pulse have settled, and the heart is
  // back at its normal size.
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(Fill(), expected);
  EXPECT_NEAR(heart->LocalScale().x, 1, 1e-4f);
  // The enemy's hit also flashed the arrow.
  const auto* arrow = GameObject::FindObjectOfType<UIHitIndicator>()
                          ->_rect->GetGameObject()
                          ->GetComponentInChildren<eng::Image>();
  EXPECT_GT(arrow->GetColor().a, 0);
}

TEST_F(UIPlayerHealthbarTest, APlayerWithoutMaximumHealthShowsAnEmptyBar) {
  // Added by hand instead of through MakePlayer, so it has no maximum health. A share of zero
  // points out of zero has to show as empty, and SetPlayer has to apply it without a frame.
  auto* empty = GameObject::Create("player")->AddComponent<Player>();
  bar->SetPlayer(empty);
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_FLOAT_EQ(Width(), 0);
}

}  // namespace
