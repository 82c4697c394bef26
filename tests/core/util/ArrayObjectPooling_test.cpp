/*
 * Takes objects from a fixed ring built from a template. The ring hands them out by position and
 * never checks whether one is still in use, so a caller gets an old object back after a full turn.
 */
#include "core/util/ArrayObjectPooling.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "support/EngineTest.h"

namespace {

class ArrayObjectPoolingTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // The template sits away from the origin so that a reset position can be told from a copied
    // one.
    hole.SetRoot(eng::Json::parse(R"({"name": "Hole", "position": [4, 4, 4]})"));
  }
  eng::Template hole;
};

TEST_F(ArrayObjectPoolingTest, RingHandsOutTheSameObjectsInTurn) {
  ArrayObjectPooling pool(&hole, "Bullet_Hole", 10);
  EXPECT_EQ(pool.getAmount(), 10);
  std::vector<eng::GameObject*> handed;
  for (int i = 0; i < 11; ++i)
    handed.push_back(pool.getAvailabeObject());
  // With ten objects the eleventh request wraps round to the first.
  EXPECT_EQ(handed[10], handed[0]);
  EXPECT_NE(handed[1], handed[0]);
  EXPECT_EQ(handed[0]->Name(), "Bullet_Hole #0");
  EXPECT_EQ(handed[9]->Name(), "Bullet_Hole #9");
  EXPECT_FALSE(handed[3]->ActiveSelf());
  EXPECT_EQ(handed[3]->GetTransform()->Position(), eng::Vector3(0, 0, 0));
}

TEST_F(ArrayObjectPoolingTest, EmptyOrDestroyedRingsHandOutNothing) {
  ArrayObjectPooling none(&hole, "Hole", 0);
  EXPECT_EQ(none.getAvailabeObject(), nullptr);
  ArrayObjectPooling noTemplate(nullptr, "Hole", 3);
  EXPECT_EQ(noTemplate.getAvailabeObject(), nullptr);

  ArrayObjectPooling one(&hole, "Hole", 1);
  eng::Destroy(one.getAvailabeObject());
  StepFrames(1);
  // A destroyed slot is not filled again, so callers must expect null.
  EXPECT_EQ(one.getAvailabeObject(), nullptr);
}

}  // namespace
