#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Ref.h"
#include "support/EngineTest.h"

namespace {

class ObjectTest : public test::EngineTest {};

// Handles read the slot table: it grows while they are held and reuses the slots of destroyed
// objects, and neither may make a handle read another object or lose its own.
TEST_F(ObjectTest, HandlesStayTrueWhileSlotsGrowAndAreReused) {
  eng::GameObject* first = eng::GameObject::Create("First");
  const eng::Ref<eng::GameObject> firstRef(first);
  std::vector<eng::Ref<eng::GameObject>> crowd;
  for (int i = 0; i < 4000; ++i)
    crowd.emplace_back(eng::GameObject::Create("Crowd"));
  EXPECT_EQ(firstRef.Get(), first);
  for (const eng::Ref<eng::GameObject>& ref : crowd)
    ASSERT_NE(ref.Get(), nullptr);

  const uint32_t slot = first->Slot();
  eng::Destroy(first);
  StepFrames(1);
  EXPECT_EQ(firstRef.Get(), nullptr);

  // The next object takes a freed slot, maybe the first one's: the old handle stays empty.
  std::vector<eng::Ref<eng::GameObject>> later;
  bool reused = false;
  for (int i = 0; i < 8 && !reused; ++i) {
    eng::GameObject* g = eng::GameObject::Create("Later");
    later.emplace_back(g);
    reused = g->Slot() == slot;
  }
  EXPECT_TRUE(reused);
  EXPECT_EQ(firstRef.Get(), nullptr);
  for (const eng::Ref<eng::GameObject>& ref : later)
    EXPECT_NE(ref.Get(), nullptr);
  EXPECT_NE(crowd.back().Get(), nullptr);
}

}  // namespace
