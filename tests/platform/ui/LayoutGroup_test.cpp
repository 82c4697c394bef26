/*
 * Checks where a layout group puts its children along its axis and how it stretches them across
 * it. The fixture builds one group with spacing 10 and padding 5, adds children of known size and
 * reads their rectangles back in the group's space. Placement comes either from a stepped frame or
 * from a direct call to Arrange.
 */
#include "ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/Instantiate.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"

namespace {

using eng::LayoutAxis;
using eng::RectTransform;
using eng::Vector2;

class LayoutGroupTest : public test::EngineTest {
 protected:
  // A 400 x 1000 group at the screen's lower left corner.
  eng::LayoutGroup* MakeGroup(LayoutAxis axis) {
    uitest::Layout l;
    // With the pivot in the lower left corner, a child's local position is measured from that
    // corner, which In relies on.
    l.anchorMin = l.anchorMax = l.pivot = {0, 0};
    l.sizeDelta = {400, 1000};
    RectTransform* rect = uitest::MakeElement(uitest::MakeCanvas(), "List", l, false);
    auto* group = rect->GetGameObject()->AddComponent<eng::LayoutGroup>();
    group->SetAxis(axis);
    group->SetSpacing(10);
    group->SetPadding(5);
    return group;
  }
  static RectTransform* Child(eng::LayoutGroup* group, const char* name, Vector2 size) {
    uitest::Layout l;
    l.sizeDelta = size;
    return uitest::MakeElement(group, name, l);
  }
  // The child's rectangle in the group's space: left, bottom, width, height.
  static eng::Rect In(const RectTransform* child) {
    const eng::Rect r = child->GetRect();
    const eng::Vector3 at = child->GetTransform()->LocalPosition();
    // GetRect is relative to the child's own pivot, so adding the local position moves it into the
    // group's space.
    return {at.x + r.x, at.y + r.y, r.width, r.height};
  }
};

TEST_F(LayoutGroupTest, AVerticalGroupStacksItsShownChildrenTopDownAcrossItsWidth) {
  eng::LayoutGroup* group = MakeGroup(LayoutAxis::Vertical);
  RectTransform* a = Child(group, "A", {50, 100});
  RectTransform* hidden = Child(group, "Hidden", {50, 300});
  RectTransform* b = Child(group, "B", {80, 40});
  hidden->GetGameObject()->SetActive(false);
  StepFrames(1);
  // The inactive child takes neither its 300 of height nor a spacing. The width is 400 less the
  // padding on both sides, 390.
  EXPECT_EQ(In(a), (eng::Rect{5, 1000 - 5 - 100, 390, 100}));
  EXPECT_EQ(In(b), (eng::Rect{5, 1000 - 5 - 100 - 10 - 40, 390, 40}));

  // A child destroyed during the frame gives its place up before the next frame.
  eng::Destroy(a->GetGameObject());
  RectTransform* c = Child(group, "C", {10, 60});
  StepFrames(1);
  EXPECT_EQ(In(b), (eng::Rect{5, 1000 - 5 - 40, 390, 40}));
  EXPECT_EQ(In(c), (eng::Rect{5, 1000 - 5 - 40 - 10 - 60, 390, 60}));
}

TEST_F(LayoutGroupTest, AHorizontalGroupLinesItsChildrenUpFromTheLeftAcrossItsHeight) {
  eng::LayoutGroup* group = MakeGroup(LayoutAxis::Horizontal);
  RectTransform* a = Child(group, "A", {120, 30});
  RectTransform* b = Child(group, "B", {60, 30});
  group->Arrange();
  // Arrange places the children at once, with no frame stepped. The height is 1000 - 2 * 5 = 990.
  EXPECT_EQ(In(a), (eng::Rect{5, 5, 120, 990}));
  EXPECT_EQ(In(b), (eng::Rect{5 + 120 + 10, 5, 60, 990}));
}

}  // namespace
