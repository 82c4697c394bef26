/*
 * Moves a header among its siblings and back. BringTo stores the index it leaves, and
 * BringBackToLastSiblingIndex returns to the stored one.
 */
#include "core/ui/UIHeader.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

namespace {

using eng::GameObject;

class UIHeaderTest : public test::EngineTest {};

TEST_F(UIHeaderTest, BringToRemembersWhereItWasAndBringBackReturnsThere) {
  GameObject* root = GameObject::Create("Root");
  GameObject::Create("A", root->GetTransform());
  UIHeader* header = GameObject::Create("Bar", root->GetTransform())->AddComponent<UIHeader>();
  GameObject::Create("C", root->GetTransform());
  eng::Transform* t = header->GetTransform();

  // Nothing has been stored yet, so the header must stay at index 1.
  header->BringBackToLastSiblingIndex();
  EXPECT_EQ(t->GetSiblingIndex(), 1);

  header->BringTo(2);
  EXPECT_EQ(t->GetSiblingIndex(), 2);
  header->BringBackToLastSiblingIndex();
  EXPECT_EQ(t->GetSiblingIndex(), 1);
  EXPECT_EQ(header->lastSiblingIndex, 1);

  // This move leaves the stored index at 1, so the next return goes there.
  header->BringToNoRestore(0);
  EXPECT_EQ(t->GetSiblingIndex(), 0);
  header->BringBackToLastSiblingIndex();
  EXPECT_EQ(t->GetSiblingIndex(), 1);
}

}  // namespace
