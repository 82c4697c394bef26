/*
 * Runs purchases through the fixture's store in the gameplay scene and watches two objects, the
 * spinner reached through The::UI and the Purchaser instance. BuyProduct has to switch the spinner
 * on before it returns, and the end of the purchase switches it off, with the answer arriving in
 * results through Record(). The second test reloads the scene: the purchaser must stay the same
 * object, while the spinner is looked up again.
 */
#include "monetization/PurchasesLoadingController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/The.h"
#include "core/ui/UIController.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "monetization/PurchaseFixture.h"
#include "monetization/Purchaser.h"
#include "monetization/Purchases.h"

namespace {

class PurchasesLoadingControllerTest : public test::GameplaySceneFixture {};

TEST_F(PurchasesLoadingControllerTest, TheSpinnerCoversEveryScreenWhileAPurchaseRuns) {
  PurchasesLoadingController* spinner = The::UI->spinner.Get();
  ASSERT_NE(spinner, nullptr);
  eng::GameObject* object = spinner->GetGameObject();
  EXPECT_FALSE(object->ActiveSelf());
  // Changes a copy of the store settings before BuyProduct, so that the purchase lasts one second
  // and the turning spinner can be measured.
  eng::AppStoreSettings slow = store;
  slow.purchase.seconds = 1;
  SetStore(slow);
  Purchaser::Instance()->BuyProduct(Purchases::CASH_1, Record());
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_EQ(object->GetTransform()->GetSiblingIndex(),
            object->GetTransform()->Parent()->ChildCount() - 1);
  // A full turn every 1.2 s: after 0.3 s a quarter.
  StepFrames(1);
  const float start = spinner->progressCircle->GetTransform()->LocalEulerAngles().z;
  StepSeconds(0.3);
  // The angle falls as the circle turns. A quarter turn reads as -90, or as 270 if it wrapped;
  // adding 720 before fmod gives 270 for both (630 - 360 and 990 - 720).
  const float turned = spinner->progressCircle->GetTransform()->LocalEulerAngles().z - start;
  EXPECT_NEAR(std::fmod(turned + 720.0f, 360.0f), 270.0f, 2.0f);
  EXPECT_TRUE(object->ActiveSelf());
  StepSeconds(0.7);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(results, std::vector<bool>{true});
  // A purchase that cannot start ends at once.
  Purchaser::Instance()->BuyProduct(Purchases::SUBSCRIPTION, Record());
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(PurchasesLoadingControllerTest, ThePlacedPurchaserOutlivesTheReloadOfItsScene) {
  Purchaser* purchaser = Purchaser::Instance();
  ASSERT_NE(purchaser, nullptr);
  EXPECT_EQ(purchaser->GetGameObject()->Name(), "Purchaser") << "the scene's own";
  ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
  StepFrames(2);
  EXPECT_EQ(Purchaser::Instance(), purchaser);
  // The reloaded scene brings a purchaser of its own, so a count of one shows that it did not stay
  // beside the first.
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<Purchaser>(true).size(), 1u);
  // The reloaded scene's spinner answers the purchase.
  Purchaser::Instance()->BuyProduct(Purchases::GEMS_1, Record());
  EXPECT_TRUE(The::UI->spinner->GetGameObject()->ActiveSelf());
  StepFrames(7);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(Var::save->gems, 250);
}

}  // namespace
