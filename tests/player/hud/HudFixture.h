#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "camera/Camera.h"
#include "core/GameFixture.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "ui/Canvas.h"

namespace test {

// The shipped HUD on a screen canvas of its own, and a main camera at the origin looking along z.
// The remote configuration a test wants is set before MakeHud.
class HudFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    eng::GameObject* camera = eng::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    mainCamera = camera->AddComponent<eng::Camera>();
  }

  void MakeHud() {
    eng::GameObject* ui = eng::GameObject::Create("UI");
    ui->AddComponent<eng::Canvas>();
    hud = eng::Instantiate(*eng::Resources::Load<eng::Template>("UI/HUD/HUD"), ui->GetTransform());
    ASSERT_NE(hud, nullptr);
  }

  template <class T>
  T* Widget() const {
    T* widget = hud->GetComponentInChildren<T>(true);
    EXPECT_NE(widget, nullptr);
    return widget;
  }

  eng::Transform* Find(std::string_view path) const { return hud->GetTransform()->Find(path); }

  eng::Camera* mainCamera = nullptr;
  eng::GameObject* hud = nullptr;
};

}  // namespace test
