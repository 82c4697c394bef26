/*
 * Drives the pointer dispatcher with made-up presses, moves and releases and compares the events
 * that reach the handlers with an expected sequence. Two recording behaviours append to one shared
 * list, so the order between objects and between kinds of event is checked as well. The fixture
 * puts an item that handles presses inside a larger list without handlers, and tests add drag
 * handling to either one.
 */
#include "ui/PointerDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"
#include "ui/IBeginDragHandler.h"
#include "ui/IDragHandler.h"
#include "ui/IEndDragHandler.h"
#include "ui/IPointerClickHandler.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"

namespace {

using eng::PointerEventData;
using eng::Vector2;

// Lives at namespace scope because the behaviours have no link to the fixture. It outlasts a test,
// so SetUp has to clear it.
std::vector<std::string> events;

// Records every pointer event it gets as "<object> <event>".
class Presses : public eng::Behaviour,
                public eng::IPointerDownHandler,
                public eng::IPointerUpHandler,
                public eng::IPointerClickHandler {
  ENG_OBJECT(Presses, eng::Behaviour)

 public:
  void OnPointerDown(const PointerEventData&) override { Record("down"); }
  void OnPointerUp(const PointerEventData&) override { Record("up"); }
  void OnPointerClick(const PointerEventData&) override { Record("click"); }

 private:
  void Record(const char* what) { events.push_back(Name() + " " + what); }
};

class Drags : public eng::Behaviour,
              public eng::IBeginDragHandler,
              public eng::IDragHandler,
              public eng::IEndDragHandler {
  ENG_OBJECT(Drags, eng::Behaviour)

 public:
  void OnBeginDrag(const PointerEventData& p) override { Record("begin", p.delta); }
  void OnDrag(const PointerEventData& p) override { Record("drag", p.delta); }
  void OnEndDrag(const PointerEventData& p) override { Record("end", p.delta); }

 private:
  void Record(const char* what, Vector2 d) {
    // The cast drops fractions to keep the text short. The tests move by whole pixels, so nothing
    // is lost.
    events.push_back(Name() + " " + what + " " + std::to_string(static_cast<int>(d.x)) + "," +
                     std::to_string(static_cast<int>(d.y)));
  }
};

class PointerDispatcherTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    events.clear();
    eng::Canvas* canvas = uitest::MakeCanvas();
    list = uitest::MakeBox(canvas, "List", {500, 500}, 400);
    item = uitest::MakeBox(canvas, "Item", {500, 500}, 100);
    // The item covers 450 to 550 on both axes inside the list's 300 to 700, so (350, 350) hits the
    // list alone.
    item->GetTransform()->SetParent(list->GetTransform());
    item->GetGameObject()->AddComponent<Presses>();
  }
  eng::RectTransform* list = nullptr;
  eng::RectTransform* item = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(PointerDispatcherTest, ATapClicksWhereItWentDownOnly) {
  eng::PointerDispatcher::Down(0, {500, 500});
  // The release is a few pixels off the press but still over the item, which is enough for a
  // click.
  eng::PointerDispatcher::Up(0, {510, 505});
  EXPECT_EQ(events, (Events{"Item down", "Item up", "Item click"}));

  events.clear();
  eng::PointerDispatcher::Down(0, {500, 500});
  eng::PointerDispatcher::Up(0, {350, 350});  // released over the list, not the item
  EXPECT_EQ(events, (Events{"Item down", "Item up"}));

  events.clear();
  eng::PointerDispatcher::Down(1, {350, 350});  // the list handles nothing; the item is not hit
  eng::PointerDispatcher::Up(1, {500, 500});
  EXPECT_EQ(events, Events{});
}

TEST_F(PointerDispatcherTest, DragsStartPastTheThresholdAndCarryDeltas) {
  item->GetGameObject()->AddComponent<Drags>();
  eng::PointerDispatcher::Down(0, {500, 500});
  eng::PointerDispatcher::Move(0, {505, 500});  // under the threshold: no drag yet
  // Crossing the threshold gives a begin and a first drag step together. Both carry the movement
  // since the last move, 512 - 505 = 7, not the 12 since the press.
  eng::PointerDispatcher::Move(0, {512, 500});
  eng::PointerDispatcher::Move(0, {512, 500});  // no movement: no drag step
  // The release is also a movement, so it gives a last drag step of 490 - 500 = -10 before the up.
  // The end of the drag comes after the click and carries the same delta.
  eng::PointerDispatcher::Up(0, {512, 490});
  // The item both presses and drags, so its click survives the drag.
  EXPECT_EQ(events, (Events{"Item down", "Item begin 7,0", "Item drag 7,0", "Item drag 0,-10",
                            "Item up", "Item click", "Item end 0,-10"}));
}

TEST_F(PointerDispatcherTest, AParentsDragTakesThePointerOverFromAPressedChild) {
  list->GetGameObject()->AddComponent<Drags>();
  eng::PointerDispatcher::Down(3, {500, 500});
  // The item has no drag handler, so the drag goes to its parent. The item gets its up before the
  // list's begin, and the press is over for it: the later release gives it neither an up nor a
  // click.
  eng::PointerDispatcher::Move(3, {500, 530});
  eng::PointerDispatcher::Up(3, {500, 500});  // back over the item: still no click
  EXPECT_EQ(events, (Events{"Item down", "Item up", "List begin 0,30", "List drag 0,30",
                            "List drag 0,-30", "List end 0,-30"}));
  // The release has to clear the state kept for this pointer, even though a drag took it over.
  EXPECT_FALSE(eng::PointerDispatcher::IsDown(3));
}

TEST_F(PointerDispatcherTest, PointersAreTrackedApartAndDisabledHandlersSkipped) {
  uitest::MakeBox(item->GetCanvas(), "Other", {900, 900}, 100)
      ->GetGameObject()
      ->AddComponent<Presses>();
  eng::PointerDispatcher::Down(0, {500, 500});
  eng::PointerDispatcher::Down(1, {900, 900});
  eng::PointerDispatcher::Up(0, {500, 500});
  // Pointer 1 is still down on the other box here. Disabling the item's handler must silence the
  // next press of pointer 0 without disturbing that one.
  item->GetGameObject()->GetComponent<Presses>()->SetEnabled(false);
  eng::PointerDispatcher::Down(0, {500, 500});  // a disabled handler is not a handler
  eng::PointerDispatcher::Up(1, {900, 900});
  EXPECT_EQ(events, (Events{"Item down", "Other down", "Item up", "Item click", "Other up",
                            "Other click"}));
}

}  // namespace

ENG_REGISTER(Presses)
ENG_REGISTER(Drags)
