/*
 * Checks what renderers share and what they own: materials, property blocks and bounds. Crates
 * made from one template start with the same material, and asking one for its own makes a copy
 * that is tied to that renderer. The tests change one side and then make sure the other has stayed
 * as it was.
 */
#include "anim/Renderer.h"

#include <gtest/gtest.h>

#include "anim/LineRenderer.h"
#include "anim/MeshRenderer.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ObjectCount.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"

namespace {

class RendererTest : public test::EngineTest {
 protected:
  eng::MeshRenderer* Crate() {
    eng::GameObject* crate = eng::Instantiate(*eng::Resources::Load<eng::Template>("Anim/Crate"));
    return crate->GetComponent<eng::MeshRenderer>();
  }
};

TEST_F(RendererTest, SharedMaterialsUntilARendererAsksForItsOwn) {
  eng::MeshRenderer* a = Crate();
  eng::MeshRenderer* b = Crate();
  eng::Material* shared = eng::Resources::Load<eng::Material>("Anim/Red");
  ASSERT_EQ(a->SharedMaterial(), shared);
  EXPECT_EQ(shared->GetColor(), eng::Color::red());
  EXPECT_EQ(shared->MainTexture(), eng::Resources::Load<eng::Texture>("Anim/Wood"));

  // The first call makes the copy and puts it in place of the shared material; later calls return
  // the same one.
  eng::Material* own = a->GetMaterial();
  ASSERT_NE(own, shared);
  EXPECT_EQ(a->GetMaterial(), own);
  EXPECT_EQ(a->SharedMaterial(), own);
  own->SetColor(eng::Color::blue());
  EXPECT_EQ(shared->GetColor(), eng::Color::red());
  EXPECT_EQ(b->SharedMaterial(), shared);
  EXPECT_EQ(own->Name(), "Red (Instance)");

  b->SetSharedMaterial(own);
  EXPECT_EQ(b->SharedMaterial(), own);
  // Being given another renderer's copy does not make b its owner, so asking for its own makes a
  // further copy.
  EXPECT_NE(b->GetMaterial(), own);
}

// A scene reloaded again and again must not leave the copies its renderers made behind: a copy
// goes at the end of the frame its owner is destroyed in, and not before.
TEST_F(RendererTest, AnOwnMaterialGoesWithItsRenderer) {
  eng::MeshRenderer* kept = Crate();
  eng::MeshRenderer* gone = Crate();
  // This copy is made before the count is taken, so it is part of the starting number.
  kept->GetMaterial()->SetColor(eng::Color::blue());
  const size_t before = eng::LiveObjectCount();
  eng::Material* own = gone->GetMaterial();
  eng::Destroy(gone->GetGameObject());
  // Until the frame ends the copy is still there to use.
  own->SetColor(eng::Color::green());
  EXPECT_EQ(eng::LiveObjectCount(), before + 1);
  // The count stood at one above the start and five objects go, which leaves 1 - 5 = -4.
  StepFrames(1);
  // The crate's object, its transform and its two components, and the copy.
  EXPECT_EQ(eng::LiveObjectCount(), before - 4);
  EXPECT_EQ(kept->GetMaterial()->GetColor(), eng::Color::blue());
}

TEST_F(RendererTest, PropertyBlocksAreCopiesPerRenderer) {
  eng::MeshRenderer* r = Crate();
  EXPECT_FALSE(r->HasPropertyBlock());
  eng::MaterialPropertyBlock block;
  r->GetPropertyBlock(block);
  block.SetColor("_Color", eng::Color::black());
  block.SetVector("_MainTex_ST", {4, 2, 0, 0});
  block.SetFloat("_Test", 0.62f);
  r->SetPropertyBlock(block);
  // Emptying the block after handing it over must not reach the values the renderer holds.
  block.Clear();

  eng::MaterialPropertyBlock read;
  r->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor("_Color"), eng::Color::black());
  EXPECT_EQ(read.GetVector("_MainTex_ST"), (eng::Vector4{4, 2, 0, 0}));
  EXPECT_FLOAT_EQ(read.GetFloat("_Test"), 0.62f);
  // Values are kept by kind: _Test was set as a number, so it does not exist as a colour.
  EXPECT_FALSE(read.HasColor("_Test"));
  EXPECT_EQ(read.GetTexture("_MainTex"), nullptr);
  // A block overrides the colour for its renderer and leaves the material as it was.
  EXPECT_EQ(r->SharedMaterial()->GetColor(), eng::Color::red());
}

TEST_F(RendererTest, BoundsFollowTheMeshAndTheTransform) {
  eng::MeshRenderer* r = Crate();
  EXPECT_EQ(r->GetShadowCastingMode(), eng::ShadowCastingMode::Off);
  // A quarter turn about the vertical axis swaps width and depth, so a crate 2 wide and 4 deep
  // measures 4 by 2 in the world.
  r->GetTransform()->SetEulerAngles({0, 90, 0});
  const eng::Bounds world = r->GetBounds();
  EXPECT_NEAR(world.center.x, 10, 1e-4);
  EXPECT_NEAR(world.center.y, 0.5, 1e-4);
  EXPECT_NEAR(world.Size().x, 4, 1e-4);
  EXPECT_NEAR(world.Size().z, 2, 1e-4);

  auto* line = eng::GameObject::Create("Beam")->AddComponent<eng::LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {0, 0, 35});
  // With two points the last index is 1; this write is logged and dropped.
  line->SetPosition(2, {1, 1, 1});
  EXPECT_TRUE(log.Contains("point 2 is outside its 2 points", eng::LogLevel::Error));
  EXPECT_EQ(line->GetPosition(1), (eng::Vector3{0, 0, 35}));
  EXPECT_NEAR(line->GetBounds().Size().z, 35, 1e-4);
}

}  // namespace
