/*
 * Fits models into a slot and compares the scale and position with values worked out by hand, then
 * puts a real gun on a stand and looks at its laser sight. Resize() writes to two transforms: the
 * slot takes the scale, the model takes the centring offset and the depth. Model() builds the
 * small parent-and-part trees that the first two tests measure.
 */
#include "meta/UIModelFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "anim/LineRenderer.h"
#include "anim/MeshFilter.h"
#include "core/GameFixture.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "player/LaserPointer.h"

namespace {

class UIModelFitTest : public test::GameFixture {
 protected:
  // A model whose mesh child sits at `offset`.
  eng::GameObject* Model(const char* mesh, const eng::Vector3& offset) {
    eng::GameObject* model = eng::GameObject::Create("Model");
    eng::GameObject* part = eng::GameObject::Create("Part");
    part->GetTransform()->SetParent(model->GetTransform(), false);
    part->GetTransform()->SetLocalPosition(offset);
    eng::MeshFilter* filter = part->AddComponent<eng::MeshFilter>();
    // With a null name the filter stays without a mesh, which is the missing-mesh case below.
    if (mesh != nullptr) filter->SetSharedMesh(eng::Resources::Load<eng::Mesh>(mesh));
    return model;
  }

  eng::Transform* Parent() { return eng::GameObject::Create("Slot")->GetTransform(); }
};

TEST_F(UIModelFitTest, AModelIsScaledIntoItsSlotAndCentred) {
  // The improved scope: 0.07 x 0.08 x 0.42 around (0, 0.04, 0).
  eng::GameObject* model = Model("Meshes/Attachments/AWP_ImprovedScope", {0.5f, 0, 0});
  eng::Transform* slot = Parent();
  // 2 is the depth the model ends at, 3 multiplies the fit, and the two ones are the half width
  // and half height to fit into.
  UIModelFit::Resize(model, slot, 2.0f, 3.0f, 1.0f, 1.0f);
  // The bounds hold the origin: x from 0 to 0.535, y from 0 to 0.08.
  const float extentX = 0.535f / 2;
  const float extentY = 0.08f / 2;
  // The smaller ratio wins, so the wider side still fits: 1 / 0.2675 is about 3.74 and 1 / 0.04 is
  // 25, which makes the slot's scale about 3 * 3.74 = 11.2. Taking the larger one would let the
  // model stick out sideways.
  const float fit = std::min(1.0f / extentX, 1.0f / extentY);
  EXPECT_NEAR(slot->LocalScale().x, 3.0f * fit, 1e-3f);
  EXPECT_NEAR(slot->LocalScale().z, 3.0f * fit, 1e-3f);
  EXPECT_NEAR(model->GetTransform()->LocalPosition().x, -extentX, 1e-4f);
  EXPECT_NEAR(model->GetTransform()->LocalPosition().y, -extentY, 1e-4f);
  EXPECT_FLOAT_EQ(model->GetTransform()->LocalPosition().z, 2.0f);
}

TEST_F(UIModelFitTest, FlatOrMissingMeshesNeverDivideByZero) {
  WriteContent("Meshes/Flat", R"({"type": "Mesh", "center": [0, 0, 0], "size": [0, 0, 1]})");
  for (const char* mesh : {"Meshes/Flat", static_cast<const char*>(nullptr)}) {
    eng::GameObject* model = Model(mesh, {0, 0, 0});
    eng::Transform* slot = Parent();
    // A start scale that is neither 1 nor the factor 3 shows that Resize() left it alone: with no
    // width or height there is no ratio to take, yet the depth is still set.
    slot->SetLocalScale({2, 2, 2});
    UIModelFit::Resize(model, slot, 1.0f, 3.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(slot->LocalScale().x, 2.0f);
    EXPECT_TRUE(std::isfinite(model->GetTransform()->LocalPosition().x));
    EXPECT_FLOAT_EQ(model->GetTransform()->LocalPosition().z, 1.0f);
  }
  // A null model has to be accepted too; the call passes by returning.
  UIModelFit::Resize(nullptr, Parent(), 1.0f, 3.0f, 1.0f, 1.0f);
}

// The shipped gun with a laser sight, on a screen's stand: the sight neither draws nor shows its
// dot there.
TEST_F(UIModelFitTest, AGunOnAScreenKeepsItsLaserSightOff) {
  StartGame();
  eng::Transform* slot = Parent();
  eng::Transform* spot = eng::GameObject::Create("Spot", slot)->GetTransform();
  // The gun hangs under the spot, and the spot under the slot, so scaling the slot scales the gun
  // with it.
  eng::GameObject* model = UIModelFit::PlaceGun(Gun::Type::Sport, spot);
  ASSERT_NE(model, nullptr);
  Var::ResizeGameObjectForUI(model, slot, 0, 2500, 0.175f, 0.125f);
  // Frames have to run before the checks, so that a sight switching itself on in its own updates
  // would be caught.
  StepFrames(2);
  auto* pointer = model->GetComponentInChildren<LaserPointer>(true);
  ASSERT_NE(pointer, nullptr);
  EXPECT_FALSE(pointer->Enabled());
  EXPECT_FALSE(pointer->GetComponent<eng::LineRenderer>()->Enabled());
  EXPECT_FALSE(pointer->target->ActiveSelf());
}

}  // namespace
