#pragma once

#include <memory>

#include "camera/Camera.h"
#include "camera/VirtualCamera.h"
#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "player/CameraConfig.h"
#include "player/CinemaCameraController.h"
#include "player/PlayerCamera.h"
#include "player/SphericalCamera.h"

namespace test {

// The gameplay scene's cameras, as the shipped scene sets them up: the main camera, a player spot
// with its camera tree, one look camera serving the first- and third-person views, the bullet
// camera and the menus' perspective camera.
struct CameraRig {
  eng::Camera* main = nullptr;
  eng::Camera* perspective = nullptr;
  CinemaCameraController* controller = nullptr;
  eng::VirtualCamera* look = nullptr;
  SphericalCamera* spherical = nullptr;
  eng::VirtualCamera* bullet = nullptr;
  PlayerCamera* spot = nullptr;
  eng::Transform* player = nullptr;

  CameraRig() {
    eng::GameObject* mainObject = eng::GameObject::Create("Main Camera");
    mainObject->SetTag("MainCamera");
    main = mainObject->AddComponent<eng::Camera>();
    main->SetCullingMask(0x7fff);
    eng::GameObject* perspectiveObject = eng::GameObject::Create("PerspectiveCamera");
    perspective = perspectiveObject->AddComponent<eng::Camera>();
    perspectiveObject->SetActive(false);

    eng::GameObject* rig = eng::GameObject::Create("Cameras");
    eng::GameObject* lookObject = eng::GameObject::Create("PlayerCam", rig->GetTransform());
    look = lookObject->AddComponent<eng::VirtualCamera>();
    spherical = lookObject->AddComponent<SphericalCamera>();
    eng::GameObject* bulletObject = eng::GameObject::Create("BulletCam", rig->GetTransform());
    bullet = bulletObject->AddComponent<eng::VirtualCamera>();
    bullet->SetPriority(9);
    controller = rig->AddComponent<CinemaCameraController>();
    controller->cameras[Cameras::FirstPerson] = look;
    controller->cameras[Cameras::ThirdPerson] = look;
    controller->cameras[Cameras::Bullet] = bullet;
    controller->perspective = perspective;

    eng::GameObject* spotObject = eng::GameObject::Create("PlayerSpot");
    spotObject->GetTransform()->SetPosition({0, 8, 0});
    spot = spotObject->AddComponent<PlayerCamera>();
    player = eng::GameObject::Create("player", spotObject->GetTransform())->GetTransform();
  }

  // What the controls do at level load.
  std::shared_ptr<CameraConfig> Initialize() {
    std::shared_ptr<CameraConfig> config = spot->GetConfig();
    controller->Initialize(config);
    return config;
  }

  // The turned node of the look: "Cam/Extra".
  eng::Transform* Pivot() const { return spot->GetTransform()->Find("Cam/Extra"); }
};

}  // namespace test
