#include "core/The.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ResetRegistry.h"
#include "support/EngineTest.h"
#include "ui/Canvas.h"

namespace {

class TheTest : public test::EngineTest {};

TEST_F(TheTest, EntryReadsEmptyOnceItsObjectIsDestroyed) {
  eng::GameObject* top = eng::GameObject::Create("TopUI");
  The::TopUI = top->AddComponent<eng::Canvas>();
  ASSERT_TRUE(The::TopUI);
  eng::Destroy(top);
  StepFrames(1);
  EXPECT_FALSE(The::TopUI);
  EXPECT_EQ(The::TopUI.Get(), nullptr);
}

TEST_F(TheTest, ProcessResetEmptiesTheEntries) {
  The::TopUI = eng::GameObject::Create("TopUI")->AddComponent<eng::Canvas>();
  eng::ResetRegistry::ResetAll();
  EXPECT_FALSE(The::TopUI);
}

}  // namespace
