/*
 * Exercises the two pools of floating texts under the world canvas: how they register, how one
 * text lives from start to end and how a full pool reuses its texts. A pool keeps its age order in
 * its children: ShowText moves the text it uses to the end, so child 3 is the newest and child 0
 * the next to be taken. Texts are hidden rather than destroyed when they finish, which keeps the
 * count at four.
 */
#include "player/hud/UIWorldFloatingTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "player/hud/UIFloatingTextWorld.h"
#include "player/hud/WorldTextsFixture.h"
#include "ui/RichText.h"

namespace {

using eng::Color;
using eng::Ease;
using eng::Vector3;

class UIWorldFloatingTextsTest : public test::WorldTextsFixture {
 protected:
  // The pool's texts that are showing, in the pool's order.
  static std::vector<UIFloatingTextWorld*> Showing(const UIWorldFloatingTexts& pool) {
    std::vector<UIFloatingTextWorld*> texts;
    // The argument true includes inactive children; the active ones are then picked out by hand.
    for (UIFloatingTextWorld* t : pool.GetComponentsInChildren<UIFloatingTextWorld>(true))
      if (t->GetGameObject()->ActiveSelf()) texts.push_back(t);
    return texts;
  }
};

TEST_F(UIWorldFloatingTextsTest, TheCanvasRegistersItsPoolsOfFourTextsAndForgetsThemWhenDestroyed) {
  ASSERT_NE(The::WorldCanvas.Get(), nullptr);
  for (const UIWorldFloatingTexts* pool : {The::WorldTexts.Get(), The::DamageTexts.Get()}) {
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetTransform()->ChildCount(), 4);
    EXPECT_TRUE(Showing(*pool).empty());
  }
  EXPECT_EQ(The::WorldTexts->GetTransform()->Parent()->Name(), "WorldCanvas");
  // Destroying the canvas takes both pools with it, and all three global references have to read
  // as null afterwards.
  eng::Destroy(canvas);
  StepFrames(1);
  EXPECT_EQ(The::WorldCanvas.Get(), nullptr);
  EXPECT_EQ(The::WorldTexts.Get(), nullptr);
  EXPECT_EQ(The::DamageTexts.Get(), nullptr);
}

TEST_F(UIWorldFloatingTextsTest, ATextFacesTheCameraRisesAfterItsDelayFadesInItsSecondHalfAndEnds) {
  mainCamera->GetTransform()->SetRotation(eng::Quaternion::Euler(10, 30, 0));
  UIWorldFloatingTexts* pool = The::WorldTexts.Get();
  // The alpha of 0.2 is not used: the text starts fully opaque and takes only the red. It waits
  // 0.1 seconds, then rises half a unit in 0.6, so it ends at 0.7.
  pool->ShowText("HEADSHOT", {1, 2, 3}, Color(1, 0, 0, 0.2f), 0.6f, 0.1f, Ease::Linear);
  const std::vector<UIFloatingTextWorld*> shown = Showing(*pool);
  ASSERT_EQ(shown.size(), 1u);
  UIFloatingTextWorld* text = shown[0];
  eng::Transform* t = text->GetTransform();
  EXPECT_EQ(t, pool->GetTransform()->GetChild(3));
  EXPECT_EQ(text->Text()->GetText(), "HEADSHOT");
  EXPECT_TRUE(
      eng::Quaternion::Approximately(t->Rotation(), mainCamera->GetTransform()->Rotation()));
  EXPECT_FLOAT_EQ(text->Text()->GetColor().a, 1);
  EXPECT_FLOAT_EQ(text->Text()->GetColor().r, 1);
  StepSeconds(0.05);
  // Still within the delay of 0.1 seconds, so the text has not left its height of 2.
  EXPECT_FLOAT_EQ(t->Position().y, 2);
  // Just before the fade begins, half-way through the rise.
  StepSeconds(0.33);
  // At 0.38 seconds it has been rising for 0.28 of 0.6, which is 0.467 of the way: 2 + 0.467 * 0.5
  // = 2.233.
  EXPECT_NEAR(t->Position().y, 2.233f, 0.02f);
  EXPECT_FLOAT_EQ(text->Text()->GetColor().a, 1);
  StepSeconds(0.12);
  // At 0.5 seconds two thirds of the rise are over, so the fade that starts at the half is well
  // under way.
  EXPECT_LT(text->Text()->GetColor().a, 0.9f);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(t->Position().y, 2.5f);
  EXPECT_FLOAT_EQ(t->Position().x, 1);
  EXPECT_FALSE(text->GetGameObject()->ActiveSelf());
}

TEST_F(UIWorldFloatingTextsTest, AFifthTextWhileFourRiseRestartsTheOldestAtTheNewPlace) {
  UIWorldFloatingTexts* pool = The::DamageTexts.Get();
  std::vector<eng::Transform*> order;
  for (int i = 0; i < 4; ++i) {
    pool->ShowText(std::to_string(i), {static_cast<float>(i), 0, 0}, Color::white(), 1, 0,
                   Ease::OutCubic);
    // Remembers which object served each call, so the reuse below can be traced to the oldest.
    order.push_back(pool->GetTransform()->GetChild(3));
    // Keeps the starts apart in time, while all four texts are still far from their one-second
    // end.
    StepFrames(2);
  }
  ASSERT_EQ(Showing(*pool).size(), 4u);
  pool->ShowText("99", {0, 5, 0}, Color::white(), 1, 0, Ease::OutCubic);
  eng::Transform* reused = pool->GetTransform()->GetChild(3);
  // Four calls have rotated the children once round, so the first text shown is at the front again
  // and is the one taken.
  EXPECT_EQ(reused, order[0]);
  EXPECT_EQ(reused->GetGameObject()->GetComponent<UIFloatingTextWorld>()->Text()->GetText(), "99");
  EXPECT_FLOAT_EQ(reused->Position().y, 5);
  EXPECT_EQ(pool->GetTransform()->ChildCount(), 4);
  // The restarted text rises its full way from the new place, not on from the old rise.
  StepSeconds(1.1);
  // A full rise of half a unit from 5. A rise left running from the first use would have pulled
  // the text back toward a height of 0.5.
  EXPECT_FLOAT_EQ(reused->Position().y, 5.5f);
  EXPECT_TRUE(Showing(*pool).empty());
}

}  // namespace
