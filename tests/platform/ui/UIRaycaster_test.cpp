/*
 * Checks which graphics lie under a screen point, in what order they are returned and what keeps
 * one from being hit. Each test builds its canvases by hand, then asks for the topmost graphic or
 * for all of them, front to back, and compares object names or the graphics themselves. Several
 * tests change the scene between two hit tests without stepping a frame, so a result that relies
 * on stale placement or a stale list of graphics fails.
 */
#include "ui/UIRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Instantiate.h"
#include "math/Quaternion.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"

namespace {

using eng::Vector2;

class UIRaycasterTest : public test::EngineTest {
 protected:
  static std::string TopName(Vector2 point) {
    const eng::Graphic* g = eng::UIRaycaster::Raycast(point);
    // A miss gives a null graphic. It becomes an empty name, so the tests can compare names alone.
    return g == nullptr ? "" : g->GetGameObject()->Name();
  }
  static std::vector<std::string> AllNames(Vector2 point) {
    std::vector<eng::Graphic*> hits;
    eng::UIRaycaster::RaycastAll(point, hits);
    std::vector<std::string> names;
    for (const eng::Graphic* g : hits)
      names.push_back(g->GetGameObject()->Name());
    return names;
  }
};

TEST_F(UIRaycasterTest, TopmostFollowsTheDrawingOrder) {
  eng::Canvas* back = uitest::MakeCanvas("Back");
  eng::Canvas* front = uitest::MakeCanvas("Front");
  front->SetSortingOrder(1);
  // The panel covers 300 to 700 on both axes, the later sibling x 600 to 700 and the popup 350 to
  // 450, so each point picks out one overlap.
  eng::RectTransform* panel = uitest::MakeBox(back, "Panel", {500, 500}, 400);
  uitest::MakeElement(panel, "Child");  // centred in the panel
  uitest::MakeBox(back, "LaterSibling", {650, 500}, 100);
  uitest::MakeBox(front, "Popup", {400, 400}, 100);
  // The front canvas was made last but its sort order is what counts: make the back canvas the
  // one enabled later.
  back->SetEnabled(false);
  // Back is now the canvas enabled last. If that decided the order, the panel would come before
  // the popup at (400, 400).
  back->SetEnabled(true);

  struct Case {
    Vector2 point;
    std::vector<std::string> hits;
  };
  const Case cases[] = {
      {{500, 500}, {"Child", "Panel"}},         // a child draws over its parent
      {{660, 500}, {"LaterSibling", "Panel"}},  // a later sibling over an earlier one
      {{400, 400}, {"Popup", "Panel"}},         // a higher sorting order over everything
      {{320, 650}, {"Panel"}},
      {{100, 100}, {}},
      {{700, 700}, {}},  // the maximum edges are outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AllNames(c.point), c.hits) << c.point;
    // The single hit test has to agree with the first entry of the full list, or be empty with it.
    EXPECT_EQ(TopName(c.point), c.hits.empty() ? "" : c.hits.front()) << c.point;
  }
  EXPECT_TRUE(eng::UIRaycaster::IsOverInterface({320, 650}));
  EXPECT_FALSE(eng::UIRaycaster::IsOverInterface({100, 100}));
}

// Two graphics on one object draw in their components' order, below the object's children; an
// object hidden by its disabled nested canvas gives none, whatever its components' order.
TEST_F(UIRaycasterTest, GraphicsOfOneObjectDrawInComponentOrderUnderItsChildren) {
  eng::Canvas* canvas = uitest::MakeCanvas();
  eng::RectTransform* panel = uitest::MakeBox(canvas, "Panel", {500, 500}, 400);
  // Fetched before the second image is added, so it can only be the first one.
  eng::Image* under = panel->GetGameObject()->GetComponent<eng::Image>();
  eng::Image* over = panel->GetGameObject()->AddComponent<eng::Image>();
  eng::RectTransform* child = uitest::MakeElement(panel, "Child");
  eng::RectTransform* hidden = uitest::MakeBox(canvas, "Hidden", {500, 500}, 100);
  // The nested canvas comes after the box's own image in component order, and still has to hide
  // it.
  hidden->GetGameObject()->AddComponent<eng::Canvas>()->SetEnabled(false);
  eng::RectTransform* after = uitest::MakeBox(canvas, "After", {500, 500}, 100);

  std::vector<eng::Graphic*> hits;
  eng::UIRaycaster::RaycastAll({500, 500}, hits);
  // Front to back: the later sibling, then the panel's child, then the panel's own images with the
  // one added last in front.
  const std::vector<eng::Graphic*> expected = {after->GetGameObject()->GetComponent<eng::Image>(),
                                               child->GetGameObject()->GetComponent<eng::Image>(),
                                               over, under};
  EXPECT_EQ(hits, expected);
  EXPECT_EQ(eng::UIRaycaster::Raycast({500, 500}), expected.front());
  // The same again: what one hit test keeps between calls does not show in the next.
  eng::UIRaycaster::RaycastAll({500, 500}, hits);
  // The list was passed in still filled from the first call, so equality also shows that a call
  // replaces its content and does not append to it.
  EXPECT_EQ(hits, expected);
  // This point is inside the panel but outside the boxes at its centre, so just the panel's two
  // images are left.
  eng::UIRaycaster::RaycastAll({320, 650}, hits);
  EXPECT_EQ(hits, (std::vector<eng::Graphic*>{over, under}));
}

TEST_F(UIRaycasterTest, SkipsWhatCannotBeHit) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. They get the box and
    // its parent as arguments, since both are built anew for each case.
    void (*change)(eng::RectTransform* box, eng::RectTransform* group);
    bool hit;
  };
  const Case cases[] = {
      {"as built", [](eng::RectTransform*, eng::RectTransform*) {}, true},
      {"inactive object",
       [](eng::RectTransform* box, eng::RectTransform*) { box->GetGameObject()->SetActive(false); },
       false},
      {"inactive parent",
       [](eng::RectTransform*, eng::RectTransform* g) { g->GetGameObject()->SetActive(false); },
       false},
      {"disabled image",
       [](eng::RectTransform* box, eng::RectTransform*) {
         box->GetGameObject()->GetComponent<eng::Image>()->SetEnabled(false);
       },
       false},
      {"not a raycast target",
       [](eng::RectTransform* box, eng::RectTransform*) {
         box->GetGameObject()->GetComponent<eng::Image>()->SetRaycastTarget(false);
       },
       false},
      {"group lets raycasts through",
       [](eng::RectTransform*, eng::RectTransform* g) {
         g->GetGameObject()->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
       },
       false},
      {"a disabled group does nothing",
       [](eng::RectTransform*, eng::RectTransform* g) {
         auto* group = g->GetGameObject()->AddComponent<eng::CanvasGroup>();
         group->SetBlocksRaycasts(false);
         group->SetEnabled(false);
       },
       true},
      {"a group ignoring its parents blocks again",
       [](eng::RectTransform* box, eng::RectTransform* g) {
         g->GetGameObject()->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
         // The box's own group cuts it off from the one above, so the parent's setting no longer
         // reaches it.
         box->GetGameObject()->AddComponent<eng::CanvasGroup>()->SetIgnoreParentGroups(true);
       },
       true},
      {"non-interactable group still blocks",
       [](eng::RectTransform*, eng::RectTransform* g) {
         // Taking input and blocking raycasts are separate settings: a group that takes no input
         // still covers what lies behind it.
         g->GetGameObject()->AddComponent<eng::CanvasGroup>()->SetInteractable(false);
       },
       true},
      {"disabled canvas",
       [](eng::RectTransform* box, eng::RectTransform*) { box->GetCanvas()->SetEnabled(false); },
       false},
      {"disabled nested canvas",
       [](eng::RectTransform*, eng::RectTransform* g) {
         g->GetGameObject()->AddComponent<eng::Canvas>()->SetEnabled(false);
       },
       false},
      {"scaled to nothing",
       [](eng::RectTransform* box, eng::RectTransform*) {
         // A zero scale has no inverse, so a screen point cannot be mapped back into the box. The
         // case must end in a miss.
         box->GetTransform()->SetLocalScale(eng::Vector3::zero());
       },
       false},
  };
  for (const Case& c : cases) {
    eng::Canvas* canvas = uitest::MakeCanvas();
    uitest::Layout full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    eng::RectTransform* group = uitest::MakeElement(canvas, "Group", full, false);
    // Centred on (300, 300) and 100 wide and high, so the tested point is its middle and a miss
    // can only come from the change.
    uitest::Layout l{{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {100, 100}};
    eng::RectTransform* box = uitest::MakeElement(group, "Box", l);
    c.change(box, group);
    EXPECT_EQ(TopName({300, 300}) == "Box", c.hit) << c.what;
    eng::Destroy(canvas->GetGameObject());
    // Lets the destruction take effect, so that this case's box cannot answer for the next one.
    StepFrames(1);
  }
}

TEST_F(UIRaycasterTest, RotatedAndScaledElementsAreHitOverTheirRectangle) {
  eng::Canvas* canvas = uitest::MakeCanvas();
  eng::RectTransform* bar = uitest::MakeBox(canvas, "Bar", {500, 500}, 100);
  bar->SetSizeDelta({200, 20});
  // The scale acts along the bar's own axes before the rotation. The 200 x 20 bar becomes 400 x 20
  // and is then turned upright, covering x 490 to 510 and y 300 to 700. (600, 500) would be a hit
  // if the rotation were ignored, and (500, 690) a miss if the scale were.
  bar->GetTransform()->SetLocalRotation(eng::Quaternion::Euler(0, 0, 90));  // now upright
  bar->GetTransform()->SetLocalScale({2, 1, 1});                            // 400 tall
  EXPECT_EQ(TopName({500, 690}), "Bar");
  EXPECT_EQ(TopName({505, 310}), "Bar");
  EXPECT_EQ(TopName({600, 500}), "");
  EXPECT_EQ(TopName({500, 710}), "");
}

// Only elements with a graphic to test need their placement and rectangle: those of the plain
// parents above them still count, as they are at the time of the hit test.
TEST_F(UIRaycasterTest, ElementsAreHitWherePlainParentsPutThem) {
  struct Case {
    const char* what;
    void (*change)(eng::RectTransform* outer, eng::RectTransform* inner);
    Vector2 hit;
    Vector2 miss;
  };
  // As built, the target covers 200 to 600 on both axes. Each change moves that area, and the two
  // points tell the new one from the old.
  const Case cases[] = {
      {"as built", [](eng::RectTransform*, eng::RectTransform*) {}, {400, 400}, {700, 400}},
      {"outer moved",
       [](eng::RectTransform* outer, eng::RectTransform*) {
         // The target now covers x 500 to 900.
         outer->SetAnchoredPosition({500, 200});
       },
       {800, 400},
       {300, 400}},
      {"outer resized",
       [](eng::RectTransform* outer, eng::RectTransform*) {
         // The inner element and the target stretch with the outer one, so the area shrinks to 200
         // to 300.
         outer->SetSizeDelta({100, 100});
       },
       {250, 250},
       {400, 400}},
      {"inner scaled about its centre",
       [](eng::RectTransform*, eng::RectTransform* inner) {
         // Half of 400 about the centre at 400 leaves 300 to 500.
         inner->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
       },
       {310, 400},
       {250, 400}},
      {"outer turned about its corner",
       [](eng::RectTransform* outer, eng::RectTransform*) {
         // The pivot is the corner at (200, 200), so half a turn swings the area to -200 to 200,
         // partly off the screen.
         outer->GetTransform()->SetLocalRotation(eng::Quaternion::Euler(0, 0, 180));
       },
       {100, 100},
       {400, 400}},
      {"inner anchored over the left half",
       [](eng::RectTransform*, eng::RectTransform* inner) {
         // The inner element keeps the left half of the 400, x 200 to 400.
         inner->SetAnchorMax({0.5f, 1});
       },
       {300, 400},
       {500, 400}},
  };
  for (const Case& c : cases) {
    eng::Canvas* canvas = uitest::MakeCanvas();
    uitest::Layout corner{{0, 0}, {0, 0}, {0, 0}, {200, 200}, {400, 400}};
    eng::RectTransform* outer = uitest::MakeElement(canvas, "Outer", corner, false);
    uitest::Layout full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    eng::RectTransform* inner = uitest::MakeElement(outer, "Inner", full, false);
    uitest::MakeElement(inner, "Target", full);
    // A first hit test before the change: nothing of it may last into the next.
    EXPECT_EQ(TopName({400, 400}), "Target") << c.what;
    // No frame passes between the change and the next hit test, so the new placement has to be
    // worked out from the parents at that moment.
    c.change(outer, inner);
    EXPECT_EQ(TopName(c.hit), "Target") << c.what;
    EXPECT_EQ(TopName(c.miss), "") << c.what;
    eng::Destroy(canvas->GetGameObject());
    StepFrames(1);
  }
}

// A graphic added or enabled below plain parents after a hit test is found by the next.
TEST_F(UIRaycasterTest, GraphicsAddedOrEnabledLaterAreHit) {
  eng::Canvas* canvas = uitest::MakeCanvas();
  uitest::Layout corner{{0, 0}, {0, 0}, {0, 0}, {200, 200}, {400, 400}};
  eng::RectTransform* outer = uitest::MakeElement(canvas, "Outer", corner, false);
  uitest::Layout full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  eng::RectTransform* inner = uitest::MakeElement(outer, "Inner", full, false);
  // The point is inside both elements, but neither has a graphic, so there is nothing to hit.
  EXPECT_EQ(TopName({400, 400}), "");

  inner->GetGameObject()->AddComponent<eng::Image>();
  EXPECT_EQ(TopName({400, 400}), "Inner");
  // Added below an element that has just been hit itself. As a child it is drawn over its parent
  // and comes first.
  eng::RectTransform* late = uitest::MakeElement(inner, "Late", full);
  EXPECT_EQ(AllNames({400, 400}), (std::vector<std::string>{"Late", "Inner"}));

  eng::Image* image = late->GetGameObject()->GetComponent<eng::Image>();
  // Disabling the image and, further down, deactivating its object must each uncover the parent at
  // once, and undoing either must bring the child back.
  image->SetEnabled(false);
  EXPECT_EQ(TopName({400, 400}), "Inner");
  image->SetEnabled(true);
  EXPECT_EQ(TopName({400, 400}), "Late");
  late->GetGameObject()->SetActive(false);
  EXPECT_EQ(TopName({400, 400}), "Inner");
  late->GetGameObject()->SetActive(true);
  // The area moves from 200 to 600 down to 0 to 400. (100, 100) is newly inside it, and (500, 500)
  // was inside before and no longer is.
  outer->SetAnchoredPosition({0, 0});
  EXPECT_EQ(TopName({100, 100}), "Late");
  EXPECT_EQ(TopName({500, 500}), "");
}

}  // namespace
