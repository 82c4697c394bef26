#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "camera/Camera.h"
#include "core/GameFixture.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/ui/UIController.h"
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
#include "player/UIGameplay.h"
#include "ui/RectTransform.h"
#include "world/Humanoid.h"
#include "world/PlayerSpot.h"
#include "world/World.h"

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

  // The player of the level's spot as the spot makes it, for the mode: the one the level started
  // with is replaced.
  Player* MakePlayer(ShootingMode mode = ShootingMode::Sniper) {
    auto* spot = eng::GameObject::FindObjectOfType<PlayerSpot>();
    EXPECT_NE(spot, nullptr);
    if (spot == nullptr) return nullptr;
    for (Player* existing : eng::GameObject::FindObjectsOfType<Player>()) {
      // Out of the spot at once, so the new player is the only one there.
      existing->GetTransform()->SetParent(nullptr);
      eng::Destroy(existing->GetGameObject());
    }
    World::LevelInfo info;
    info.mode = mode;
    info.range = SniperShootingRange::Short;
    spot->Initialize(nullptr, info);
    eng::Transform* made = spot->GetTransform()->Find("player");
    player = made != nullptr ? made->GetGameObject()->GetComponent<Player>() : nullptr;
    EXPECT_NE(player, nullptr);
    StepFrames(1);
    return player;
  }

  // The level's own people leave, for a test that brings its own cast.
  void RemoveLevelActors() {
    for (Actor* actor : eng::GameObject::FindObjectsOfType<Actor>()) {
      actor->GetTransform()->SetParent(nullptr);
      eng::Destroy(actor->GetGameObject());
    }
    StepFrames(1);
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

  // Where the scene's start target shows on the screen.
  static eng::Vector2 StartTargetOnScreen() {
    const auto* panel = The::UI->GetPanel<UIGameplay>(UI::Gameplay);
    const auto corners = panel->GetTransform()
                             ->Find("StartTarget")
                             ->GetGameObject()
                             ->GetComponent<eng::RectTransform>()
                             ->WorldCorners();
    const eng::Vector3 centre = The::UICamera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return {centre.x, centre.y};
  }

  static void Press(const eng::Vector2& at, int finger = 0) { eng::Touch::SetFinger(finger, at); }
  static void Lift(int finger = 0) { eng::Touch::LiftFinger(finger); }

  Gameplay* gameplay = nullptr;
  Controls* controls = nullptr;
  Player* player = nullptr;
};

}  // namespace test
