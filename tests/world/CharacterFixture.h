#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/GameFixture.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "world/Character.h"

namespace test {

// The game's registry and the shipped character templates.
class CharacterFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    resources = CreateRegistry();
  }

  // A shipped character template, built at the scene's root.
  static Character* MakeCharacter(std::string_view path = "Characters/Actors/Bandit") {
    const eng::Template* t = eng::Resources::Load<eng::Template>(path);
    EXPECT_NE(t, nullptr) << path;
    if (t == nullptr) return nullptr;
    return eng::Instantiate(*t)->GetComponent<Character>();
  }

  GameResources* resources = nullptr;
};

}  // namespace test
