/*
 * Starts the engine on the shipped content, then makes a tagged main camera and a world canvas,
 * through which derived tests reach the text pools. Restart comes first, because the canvas
 * template is loaded from that content.
 */
#pragma once

#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "player/hud/WorldCanvas.h"
#include "support/EngineTest.h"

namespace test {

// The shipped world canvas with its two text pools, and a main camera.
class WorldTextsFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Restart(ShippedContent());
    eng::GameObject* camera = eng::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    mainCamera = camera->AddComponent<eng::Camera>();
    canvas = eng::Instantiate(*eng::Resources::Load<eng::Template>("UI/World/WorldCanvas"));
    ASSERT_NE(canvas, nullptr);
  }

  eng::Camera* mainCamera = nullptr;
  // Kept so that a test can destroy the canvas and see what happens to its pools.
  eng::GameObject* canvas = nullptr;
};

}  // namespace test
