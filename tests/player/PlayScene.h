#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/GameFixture.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "input/Touch.h"
#include "player/Controls.h"
#include "player/Player.h"
#include "player/PlayerCamera.h"
#include "world/Humanoid.h"

namespace test {

// The shipped gameplay scene with its level loaded, a player made at the level's spot as the spot
// makes it, and fingers put on the screen as on a phone.
class PlayScene : public GameFixture {
 protected:
  // Where the start-target area of the scene lies, and an open part of the view.
  static eng::Vector2 Target() {
    return {eng::Screen::Width() * 0.7f, eng::Screen::Height() * 0.15f};
  }
  static eng::Vector2 View() { return {eng::Screen::Width() * 0.4f, eng::Screen::Height() * 0.5f}; }

  // Loads the scene again when it is already there.
  void StartLevel() {
    const Gameplay* previous = The::Gameplay.Get();
    ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
    for (int i = 0; i < 20 && (The::Gameplay.Get() == nullptr || The::Gameplay.Get() == previous ||
                               !The::Gameplay->IsLevelLoaded());
         ++i)
      StepFrames(1);
    gameplay = The::Gameplay.Get();
    ASSERT_NE(gameplay, nullptr);
    ASSERT_TRUE(gameplay->IsLevelLoaded());
    controls = The::Controls.Get();
    ASSERT_NE(controls, nullptr);
  }

  // The player on an object "player" under the level's spot, in its character.
  Player* MakePlayer(ShootingMode mode = ShootingMode::Sniper) {
    auto* spot = eng::GameObject::FindObjectOfType<PlayerCamera>();
    EXPECT_NE(spot, nullptr);
    if (spot == nullptr) return nullptr;
    eng::GameObject* obj = eng::GameObject::Create("player", spot->GetTransform());
    eng::Instantiate(*eng::Resources::Load<eng::Template>("Characters/Character"),
                     obj->GetTransform());
    Utilities::SetLayer(obj, "Player");
    player = obj->AddComponent<Player>();
    player->Initialize(mode, SniperShootingRange::Short);
    StepFrames(1);
    return player;
  }

  // A person the AI drives, as the spots place one.
  template <class H = Humanoid>
  static H* PlaceHumanoid(const eng::Vector3& position,
                          std::string_view character = "Characters/Actors/Bandit") {
    eng::GameObject* obj = eng::GameObject::Create("Enemy");
    obj->GetTransform()->SetPosition(position);
    eng::Instantiate(*eng::Resources::Load<eng::Template>(character), obj->GetTransform());
    Utilities::SetLayer(obj, "Enemy");
    return obj->AddComponent<H>();
  }

  static void Press(const eng::Vector2& at, int finger = 0) { eng::Touch::SetFinger(finger, at); }
  static void Lift(int finger = 0) { eng::Touch::LiftFinger(finger); }

  Gameplay* gameplay = nullptr;
  Controls* controls = nullptr;
  Player* player = nullptr;
};

}  // namespace test
