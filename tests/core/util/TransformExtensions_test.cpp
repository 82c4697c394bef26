/*
 * Checks the transform helpers on a small tree: searches by name, tag and distance, clearing of
 * children, rectangle geometry and layers. The matrix helpers are checked at the end by taking a
 * composed matrix apart again. The fixture builds the tree anew for each test, so a test may move
 * or destroy its nodes.
 */
#include "core/util/TransformExtensions.h"

#include <gtest/gtest.h>

#include "core/util/MatrixExtensions.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Screen.h"
#include "support/EngineTest.h"
#include "ui/RectTransform.h"

namespace {

using eng::GameObject;
using eng::Transform;

class TransformExtensionsTest : public test::EngineTest {
 protected:
  // Root -> A (tagged) -> Deep ; Root -> B -> Leaf (tagged, named "A" too)
  void SetUp() override {
    test::EngineTest::SetUp();
    root = GameObject::Create("Root")->GetTransform();
    a = GameObject::Create("A", root)->GetTransform();
    deep = GameObject::Create("Deep", a)->GetTransform();
    b = GameObject::Create("B", root)->GetTransform();
    leaf = GameObject::Create("A", b)->GetTransform();
    a->GetGameObject()->SetTag("Player");
    leaf->GetGameObject()->SetTag("Player");
    // The root carries the tag as well, which lets the tag search show that it leaves out the
    // transform it starts from.
    root->GetGameObject()->SetTag("Player");
  }
  Transform* root = nullptr;
  Transform* a = nullptr;
  Transform* deep = nullptr;
  Transform* b = nullptr;
  Transform* leaf = nullptr;
};

TEST_F(TransformExtensionsTest, Finds) {
  EXPECT_EQ(TransformExtensions::FindDeepChild(root, "A"), a);  // a direct child first
  EXPECT_EQ(TransformExtensions::FindDeepChild(root, "Deep"), deep);
  EXPECT_EQ(TransformExtensions::FindDeepChild(root, "None"), nullptr);
  EXPECT_EQ(TransformExtensions::GetFirstChild(root), a);
  EXPECT_EQ(TransformExtensions::GetFirstChild(deep), nullptr);
  EXPECT_EQ(TransformExtensions::FindObjectsWithTag(root, "Player"),
            (std::vector<GameObject*>{a->GetGameObject(), leaf->GetGameObject()}));

  a->SetPosition(eng::Vector3(5, 0, 0));
  b->SetPosition(eng::Vector3(-1, 0, 0));
  // From x = 3, A at 5 is 2 away and B at -1 is 4 away.
  EXPECT_EQ(TransformExtensions::FindClosest({a, b}, eng::Vector3(3, 0, 0)), a);
  // From x = 2 both are 3 away, so the tie goes to B, the earlier in the list; the null entry is
  // skipped.
  EXPECT_EQ(TransformExtensions::FindClosest({nullptr, b, a}, eng::Vector3(2, 0, 0)), b);
  EXPECT_EQ(TransformExtensions::FindClosest({}, eng::Vector3()), nullptr);
}

TEST_F(TransformExtensionsTest, DestroyAllChildrenTakesEffectAtTheEndOfTheFrame) {
  TransformExtensions::DestroyAllChildren(root);
  // The children are still attached here because their destruction waits for the end of the frame.
  EXPECT_EQ(root->ChildCount(), 2);
  StepFrames(1);
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(TransformExtensionsTest, DestroyAllChildrenImmediateEmptiesTheHierarchyAtOnce) {
  TransformExtensions::DestroyAllChildrenImmediate(root);
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_FALSE(a->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(eng::GameObject::Find("B"), nullptr);
  // The object is already out of the hierarchy but its memory lasts until the frame ends, so a
  // reference can still be taken and then seen to go empty.
  eng::Ref<GameObject> gone(b->GetGameObject());
  StepFrames(1);
  EXPECT_FALSE(gone);
}

TEST_F(TransformExtensionsTest, RectangleCentreAndScreenRectangle) {
  GameObject* panel = GameObject::Create("Panel");
  panel->GetTransform()->SetPosition(eng::Vector3(300, 400, 0));
  panel->GetTransform()->SetLocalScale(eng::Vector3(2, 1, 1));
  auto* rect = panel->AddComponent<eng::RectTransform>();
  rect->SetSizeDelta(eng::Vector2(100, 100));
  rect->SetPivot(eng::Vector2(0, 1));
  // Pivot (0, 1) puts the top left corner at (300, 400). The x scale of 2 makes the panel 200 wide
  // and 100 high, so it spans 300 to 500 and 300 to 400, with its centre at (400, 350).
  EXPECT_TRUE(eng::Vector3::Approximately(TransformExtensions::RectWorldCornersCenter(rect),
                                          eng::Vector3(400, 350, 0)));
  const eng::Rect screen = TransformExtensions::RectTransformToScreenSpace(rect);
  EXPECT_FLOAT_EQ(screen.x, 300);
  // Screen space here counts y from the top, so the panel's upper edge at 400 becomes the height
  // minus 400.
  EXPECT_FLOAT_EQ(screen.y, static_cast<float>(eng::Screen::Height()) - 400);
  EXPECT_FLOAT_EQ(screen.width, 200);
  EXPECT_FLOAT_EQ(screen.height, 100);
}

TEST_F(TransformExtensionsTest, LayersAndMatrices) {
  TransformExtensions::SetLayerRecursively(root->GetGameObject(), 8);
  EXPECT_EQ(leaf->GetGameObject()->Layer(), 8);
  EXPECT_TRUE(MatrixExtensions::CheckLayer(deep, "Enemy"));
  EXPECT_FALSE(MatrixExtensions::CheckLayer(deep, "Player"));
  // An unknown layer name matches nothing and does not fail.
  EXPECT_FALSE(MatrixExtensions::CheckLayer(deep, "NoSuchLayer"));

  const eng::Quaternion rotation = eng::Quaternion::Euler(10, 70, 0);
  const eng::Matrix4x4 m =
      eng::Matrix4x4::TRS(eng::Vector3(1, 2, 3), rotation, eng::Vector3(2, 3, 4));
  EXPECT_TRUE(eng::Vector3::Approximately(MatrixExtensions::ExtractPosition(m), {1, 2, 3}));
  // Scale and rotation are recovered from their product, so they are compared with a wider
  // tolerance than an exact match.
  EXPECT_TRUE(eng::Vector3::Approximately(MatrixExtensions::ExtractScale(m), {2, 3, 4}, 1e-4f));
  EXPECT_TRUE(
      eng::Quaternion::Approximately(MatrixExtensions::ExtractRotation(m), rotation, 1e-4f));
}

}  // namespace
