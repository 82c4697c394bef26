/*
 * Builds the scene that the currency tests share. SetUp loads the resource registry, publishes a
 * camera, puts four inactive counters under one parent and then adds the bar beside them. Tests
 * reach a counter through the map keyed by its currency, and read its visibility and its text with
 * the two small helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "camera/Camera.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/ui/UICurrencies.h"
#include "core/ui/UICurrency.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace test {

// The currency bar with a counter per currency, the interface camera and the shipped resource
// registry, over a fresh save.
class CurrencyBarFixture : public EngineTest {
 protected:
  using Types = UICurrencies::Types;

  void SetUp() override {
    EngineTest::SetUp();
    Restart(ShippedContent());
    Var::save.emplace();
    const eng::Template* registry = eng::Resources::Load<eng::Template>("Prefabs/GameResources");
    // A fatal failure ends SetUp and gtest then skips the test body, so no test goes on with a
    // null camera or bar.
    ASSERT_NE(registry, nullptr);
    eng::Instantiate(*registry);
    ASSERT_NE(The::Resources.Get(), nullptr);
    camera = eng::GameObject::Create("UICamera")->AddComponent<eng::Camera>();
    The::UICamera = camera;

    top = eng::GameObject::Create("Top");
    // The counters stand 2 apart, at x = -3, -1, 1 and 3, so each has its own landing place.
    float x = -3;
    for (Types type : {Types::Cash, Types::Keys, Types::Gems, Types::Phone}) {
      AddCounter(type, eng::Vector3(x, 6, 27));
      x += 2;
    }
    // Added last, when the counters it has to find are already under Top.
    bar = eng::GameObject::Create("Bar", top->GetTransform())->AddComponent<UICurrencies>();
  }

  UICurrency* AddCounter(Types type, const eng::Vector3& at) {
    eng::GameObject* object = eng::GameObject::Create("Counter", top->GetTransform());
    // Inactive while it is wired, so value, icon and currency are set before the counter is first
    // enabled.
    object->SetActive(false);
    eng::GameObject* number = eng::GameObject::Create("Value", object->GetTransform());
    number->GetTransform()->SetPosition(at);
    eng::GameObject* picture = eng::GameObject::Create("Icon", object->GetTransform());
    UICurrency* counter = object->AddComponent<UICurrency>();
    counter->value = number->AddComponent<eng::Text>();
    counter->icon = picture->AddComponent<eng::RectTransform>();
    picture->AddComponent<eng::Image>();
    counter->currency = type;
    counters[type] = counter;
    return counter;
  }

  bool Shown(Types type) { return counters[type]->GetGameObject()->ActiveSelf(); }
  std::string Number(Types type) { return counters[type]->value->GetText(); }

  eng::Camera* camera = nullptr;
  eng::GameObject* top = nullptr;
  UICurrencies* bar = nullptr;
  std::map<Types, UICurrency*> counters;
};

}  // namespace test
