#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "audio/AudioPlayLog.h"

#include "camera/Camera.h"
#include "core/GameFixture.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/GunHolder.h"
#include "player/UICrosshairSet.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "world/Actor.h"

namespace test {

// The shipped content with an interface canvas seen by the interface camera, a crosshair set
// under its "Crosshairs" object, and the main camera with the hands camera and the hands' mount
// (each left out when a test asks).
class CrosshairView : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    resources = StartGame();
    ASSERT_NE(resources, nullptr);
    eng::GameObject* uiCam = eng::GameObject::Create("UICamera");
    uiCam->GetTransform()->SetPosition({0, 0, -100});
    The::UICamera = uiCam->AddComponent<eng::Camera>();
    The::UICamera->SetOrthographic(true);
    eng::GameObject* ui = eng::GameObject::Create("UI");
    ui->AddComponent<eng::RectTransform>();
    auto* canvas = ui->AddComponent<eng::Canvas>();
    canvas->SetMode(eng::CanvasMode::Camera);
    canvas->SetCamera(The::UICamera.Get());
    canvas->SetPlaneDistance(100);
    eng::GameObject* parent = eng::GameObject::Create("Crosshairs", ui->GetTransform());
    auto* rect = parent->AddComponent<eng::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    set.SetParent(parent->GetTransform());
    holder = eng::GameObject::Create("Holder")->AddComponent<GunHolder>();
  }

  // The main camera, with "60FovCam/1st_Person_Hands" as deep as `depth` (0 none, 1 the hands
  // camera alone, 2 both).
  void MakeMainCamera(int depth = 2) {
    eng::GameObject* main = eng::GameObject::Create("Main Camera");
    main->SetTag("MainCamera");
    main->AddComponent<eng::Camera>();
    if (depth < 1) return;
    handsCam = eng::GameObject::Create("60FovCam", main->GetTransform());
    handsCam->AddComponent<eng::Camera>();
    if (depth < 2) return;
    mount = eng::GameObject::Create("1st_Person_Hands", handsCam->GetTransform())->GetTransform();
  }

  // The shipped gun of that type, held.
  Gun* MakeGun(Gun::Type type) {
    GunData* data = resources->GetGunData(type);
    EXPECT_NE(data, nullptr) << static_cast<int>(type);
    if (data == nullptr || data->gun.Get() == nullptr) return nullptr;
    Gun* gun = eng::Instantiate(*data->gun.Get(), holder->GetTransform())->GetComponent<Gun>();
    gun->Initialize(data, holder, false);
    return gun;
  }

  // Plays of exactly that clip since the start.
  static size_t Plays(std::string_view clip) {
    size_t n = 0;
    for (const eng::AudioPlay& play : eng::AudioPlayLog::Entries())
      n += play.clip == clip ? 1 : 0;
    return n;
  }

  GameResources* resources = nullptr;
  GunHolder* holder = nullptr;
  UICrosshairSet set;
  eng::GameObject* handsCam = nullptr;
  eng::Transform* mount = nullptr;
};

}  // namespace test
