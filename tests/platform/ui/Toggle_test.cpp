/*
 * Checks that a tap flips a toggle, that its graphic is shown only while it is on, and that the
 * change event runs for real, announced changes. The tap goes through the pointer dispatcher to
 * the toggle's box.
 */
#include "ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"
#include "ui/PointerDispatcher.h"

namespace {

class ToggleTest : public test::EngineTest {};

TEST_F(ToggleTest, ATapFlipsItAndShowsTheStateOnItsGraphic) {
  eng::RectTransform* rect = uitest::MakeBox(uitest::MakeCanvas(), "Toggle", {500, 500});
  auto* toggle = rect->GetGameObject()->AddComponent<eng::Toggle>();
  auto* check = uitest::MakeElement(rect, "Check")->GetGameObject()->GetComponent<eng::Image>();
  // The check is a child drawn over the box, so it is taken out of the hit test.
  check->SetRaycastTarget(false);
  toggle->SetGraphic(check);
  std::vector<bool> changes;
  toggle->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });

  eng::PointerDispatcher::Down(0, {500, 500});
  eng::PointerDispatcher::Up(0, {500, 500});
  // A new toggle starts on, so the first tap turns it off.
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(check->Enabled());
  toggle->SetIsOn(false);  // no change, no event
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check->Enabled());
  toggle->SetInteractable(false);
  eng::PointerDispatcher::Down(0, {500, 500});
  eng::PointerDispatcher::Up(0, {500, 500});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(changes, std::vector<bool>{false});
}

}  // namespace
