/*
 * Presses and releases a button through its pointer handlers and reads the resulting scale. A
 * press multiplies the scale by 0.9 if the button is interactable, and acts on content_sprite in
 * place of the button when that is set.
 */
#include "core/ui/ButtonScale.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"
#include "ui/Button.h"

namespace {

using eng::GameObject;
using eng::Vector3;

class ButtonScaleTest : public test::EngineTest {};

TEST_F(ButtonScaleTest, OnlyAWorkableButtonShrinksAndReleaseRestoresThePressedScale) {
  for (const bool interactable : {true, false}) {
    GameObject* object = GameObject::Create("Button");
    object->AddComponent<eng::Button>()->SetInteractable(interactable);
    ButtonScale* press = object->AddComponent<ButtonScale>();
    // Set after the component is added, so a release that went back to 1 or to the scale at
    // creation would fail. Pressed, 2 * 0.9 gives 1.8.
    object->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    press->OnPointerDown({});
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, interactable ? 1.8f : 2)
        << interactable;
    press->OnPointerUp({});
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 2) << interactable;
  }
}

TEST_F(ButtonScaleTest, TheContentIsScaledInsteadOfTheButtonWhenSet) {
  GameObject* object = GameObject::Create("Button");
  object->AddComponent<eng::Button>();
  GameObject* content = GameObject::Create("Icon", object->GetTransform());
  ButtonScale* press = object->AddComponent<ButtonScale>();
  press->content_sprite = content->GetTransform();
  press->OnPointerDown({});
  EXPECT_FLOAT_EQ(content->GetTransform()->LocalScale().x, 0.9f);
  EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 1);
}

}  // namespace
