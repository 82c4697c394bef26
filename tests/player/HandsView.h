#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "camera/Camera.h"
#include "core/GameFixture.h"
#include "core/GameResources.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ProjectSettings.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "physics/BoxCollider.h"
#include "player/FirstPersonHands.h"
#include "player/Gun.h"
#include "player/GunData.h"

namespace test {

// The game on the shipped content with the scope view's cameras: the main camera at the origin
// looking along +z, its first child the hands camera, and under that the hands' mount, as the
// gameplay scene has them.
class HandsView : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    resources = StartGame();
    ASSERT_NE(resources, nullptr);
    eng::GameObject* mainObject = eng::GameObject::Create("Main Camera");
    mainObject->SetTag("MainCamera");
    main = mainObject->AddComponent<eng::Camera>();
    eng::GameObject* handsObject = eng::GameObject::Create("60FovCam", mainObject->GetTransform());
    handsCam = handsObject->AddComponent<eng::Camera>();
    handsCam->SetCullingMask(1 << eng::ProjectSettings::NameToLayer("60Fov"));
    mount =
        eng::GameObject::Create("1st_Person_Hands", handsObject->GetTransform())->GetTransform();
  }

  // The shipped hands template under the mount, on the hands layer, as a crosshair makes them.
  template <class T = FirstPersonHands>
  T* MakeHands(std::string_view name) {
    const auto* t = eng::Resources::Load<eng::Template>("Prefabs/Hands/" + std::string(name));
    EXPECT_NE(t, nullptr) << name;
    if (t == nullptr) return nullptr;
    eng::GameObject* hands = Utilities::CreateObject(t, mount, false, "60Fov");
    T* component = hands != nullptr ? hands->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return component;
  }

  // The shipped gun of `type`, initialised as the player's.
  Gun* MakeGun(Gun::Type type, eng::Transform* parent = nullptr) {
    GunData* data = resources->GetGunData(type);
    EXPECT_NE(data, nullptr);
    if (data == nullptr || data->gun.Get() == nullptr) return nullptr;
    Gun* gun = eng::Instantiate(*data->gun.Get(), parent)->GetComponent<Gun>();
    if (gun != nullptr) gun->Initialize(data, nullptr, false);
    return gun;
  }

  // A static box `distance` ahead of the cameras, on `layer`.
  static eng::GameObject* Wall(float distance, std::string_view layer = "Default") {
    eng::GameObject* g = eng::GameObject::Create("Wall");
    g->GetTransform()->SetPosition({0, 0, distance + 0.5f});
    g->AddComponent<eng::BoxCollider>()->SetSize({4, 4, 1});
    Utilities::SetLayer(g, layer);
    return g;
  }

  GameResources* resources = nullptr;
  eng::Camera* main = nullptr;
  eng::Camera* handsCam = nullptr;
  eng::Transform* mount = nullptr;
};

}  // namespace test
