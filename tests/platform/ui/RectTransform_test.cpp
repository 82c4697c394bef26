/*
 * Checks how anchors, pivot, anchored position and size delta turn into world rectangles, and how
 * the transform's position and the anchored position stay in step. Most tests hang elements below
 * an inset panel and compare corners worked out by hand from the 1125 x 2436 screen. No frame is
 * stepped, so each change has to show in the very next read. The last test does the same for an
 * object loaded from content and for its copy.
 */
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"

namespace {

using eng::Vector2;
using eng::Vector3;

class RectTransformTest : public test::EngineTest {
 protected:
  // A panel inset 50 px left and right and 100 px top and bottom: world corners (50, 100) to
  // (1075, 2336) on the default 1125 x 2436 screen.
  eng::RectTransform* MakePanel() {
    uitest::Layout l;
    l.anchorMin = {0, 0};
    l.anchorMax = {1, 1};
    // With anchors spread over the whole parent the size delta is added to the parent's size: 1125
    // - 100 = 1025 and 2436 - 200 = 2236.
    l.sizeDelta = {-100, -200};
    return uitest::MakeElement(uitest::MakeCanvas(), "Panel", l);
  }
};

void ExpectCorners(const eng::RectTransform* rect, Vector2 bottomLeft, Vector2 topRight,
                   const char* what) {
  // Corner 0 is the bottom left and corner 2 the top right. For a rectangle that is not rotated
  // these two fix the other corners.
  const auto corners = rect->WorldCorners();
  EXPECT_TRUE(Vector3::Approximately(corners[0], Vector3(bottomLeft.x, bottomLeft.y, 0), 1e-3f))
      << what << " bottom-left " << corners[0];
  EXPECT_TRUE(Vector3::Approximately(corners[2], Vector3(topRight.x, topRight.y, 0), 1e-3f))
      << what << " top-right " << corners[2];
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceNestedRects) {
  struct Case {
    const char* what;
    uitest::Layout layout;
    Vector2 bottomLeft, topRight;
  };
  // Each layout lists anchor minimum, anchor maximum, pivot, anchored position and size delta. In
  // the bottom strip the anchors span the panel's 1025 and the delta makes that 975, centred on
  // 562.5, so x runs from 75 to 1050. Its lower edge is 10 above the panel's at 100, so y runs
  // from 110 to 190.
  const Case cases[] = {
      {"centred",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}},
       {512.5f, 1168},
       {612.5f, 1268}},
      {"pinned top right",
       {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}},
       {865, 2216},
       {1065, 2316}},
      {"left middle",
       {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {100, 50}},
       {80, 1193},
       {180, 1243}},
      {"stretched along the bottom",
       {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-50, 80}},
       {75, 110},
       {1050, 190}},
      {"pivot at a corner",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 20}},
       {562.5f, 1218},
       {572.5f, 1238}},
  };
  eng::RectTransform* panel = MakePanel();
  ExpectCorners(panel, {50, 100}, {1075, 2336}, "panel");
  EXPECT_EQ(panel->Size(), Vector2(1025, 2236));
  for (const Case& c : cases) {
    eng::RectTransform* rect = uitest::MakeElement(panel, c.what, c.layout);
    ExpectCorners(rect, c.bottomLeft, c.topRight, c.what);
    EXPECT_EQ(rect->AnchoredPosition(), c.layout.anchoredPosition) << c.what;
    EXPECT_EQ(rect->ParentRect(), panel->GetRect()) << c.what;
  }
}

TEST_F(RectTransformTest, ResizingAParentKeepsAnchoredPositionsBelowIt) {
  eng::RectTransform* panel = MakePanel();
  uitest::Layout strip{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}};
  eng::RectTransform* header = uitest::MakeElement(panel, "Header", strip);
  uitest::Layout corner{{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {40, 40}};
  eng::RectTransform* close = uitest::MakeElement(header, "Close", corner);

  panel->SetSizeDelta({-300, -400});  // now (150, 200) to (975, 2236)
  // The header hangs from the panel's top edge, 2236 - 300 = 1936. The close box follows through
  // the header: its top right corner is at 975 - 10 = 965 and 2236 - 20 = 2216.
  ExpectCorners(header, {150, 1936}, {975, 2236}, "header");
  ExpectCorners(close, {925, 2176}, {965, 2216}, "close");
  EXPECT_EQ(close->AnchoredPosition(), Vector2(-10, -20));

  // The anchored position is measured from the point that the pivot's fractions pick between the
  // anchors. A pivot of (0, 0) moves that point from the screen's centre to its corner, and the
  // 825 x 2036 rectangle goes with it.
  panel->SetPivot({0, 0});  // the anchored position stays: the rectangle moves
  EXPECT_EQ(panel->AnchoredPosition(), Vector2(0, 0));
  ExpectCorners(panel, {0, 0}, {825, 2036}, "panel");
  EXPECT_EQ(close->AnchoredPosition(), Vector2(-10, -20));
}

TEST_F(RectTransformTest, TheTransformIsThePlacementTheAnchoredPositionReads) {
  eng::RectTransform* panel = MakePanel();
  eng::RectTransform* box = uitest::MakeElement(panel, "Box");
  box->GetTransform()->SetPosition({600, 1300, 5});
  // The box is anchored to the panel's centre at (562.5, 1218), so 600 - 562.5 = 37.5 and 1300 -
  // 1218 = 82.
  EXPECT_EQ(box->AnchoredPosition(), Vector2(37.5f, 82));
  box->SetAnchoredPosition({-10, 0});
  EXPECT_EQ(box->GetTransform()->Position(), Vector3(552.5f, 1218, 5));  // z is left alone

  box->SetSize({30, 40});
  box->SetAnchorMax({1, 0.5f});  // a stretch anchor: the size delta makes up the size
  box->SetSize({30, 40});
  EXPECT_EQ(box->Size(), Vector2(30, 40));
  // The anchors now lie half the panel's width apart, 1025 / 2 = 512.5, and the delta is what must
  // be added to that to reach 30. Vertically they still coincide, so the delta is the height
  // itself.
  EXPECT_EQ(box->SizeDelta(), Vector2(30 - 512.5f, 40));
}

TEST_F(RectTransformTest, ContentAnchoredPositionAppliesOnWakeAndSurvivesACopy) {
  const auto* t = eng::Resources::Load<eng::Template>("UI/Menu");
  ASSERT_NE(t, nullptr);
  eng::GameObject* menu = eng::Instantiate(*t);
  ASSERT_TRUE(eng::Resources::TakeProblems().empty());
  auto* play =
      menu->GetTransform()->Find("Panel/Play")->GetGameObject()->GetComponent<eng::RectTransform>();
  ExpectCorners(play, {412.5f, 200}, {712.5f, 300}, "play");

  // Set through the transform, so the copy has to take over the current placement and not the one
  // from the content. x 600 is 37.5 right of the screen's middle at 562.5.
  play->GetTransform()->SetPosition({600, 400, 0});  // moved by code, as a tween would
  eng::GameObject* copy = eng::Instantiate(menu);
  auto* copied =
      copy->GetTransform()->Find("Panel/Play")->GetGameObject()->GetComponent<eng::RectTransform>();
  EXPECT_EQ(copied->AnchoredPosition(), Vector2(37.5f, 400));
  EXPECT_EQ(copied->GetTransform()->Position(), Vector3(600, 400, 0));
}

}  // namespace
