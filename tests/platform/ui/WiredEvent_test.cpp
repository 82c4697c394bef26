/*
 * Checks calls that are stored as text, a method name with a written argument, and made on a live
 * object when an event is invoked. A test fills a WiredEvent with WiredCall values, often built by
 * the fixture's Call, invokes it and reads what arrived from the fields of the Receiver. Calls
 * that can't be made are checked twice, in the list Problems returns and in the error log that
 * Invoke writes. SetUp creates a new target and receiver, so the recorded counts and totals start
 * at zero for each test.
 */
#include "ui/WiredEvent.h"
#include "engine/Json.h"

#include <gtest/gtest.h>

#include "engine/Instantiate.h"
#include "platform/ui/UiScene.h"
#include "support/EngineTest.h"

namespace {

using eng::Json;
using eng::WiredCall;

class WiredEventTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    target = eng::GameObject::Create("Target");
    receiver = target->AddComponent<uitest::Receiver>();
  }
  // The target is the game object, so the component name is what leads the call to the Receiver. A
  // null argument suits methods that take none, and with `dynamic` set the event's own value is
  // passed in place of the written one.
  WiredCall Call(const char* method, Json argument = nullptr, bool dynamic = false) const {
    WiredCall call;
    call.target.Reset(target);
    call.component = "Receiver";
    call.method = method;
    call.argument.SetValue(argument);
    call.dynamic = dynamic;
    return call;
  }
  eng::GameObject* target = nullptr;
  uitest::Receiver* receiver = nullptr;
};

TEST_F(WiredEventTest, CallsMethodsByNameWithTheWrittenArgument) {
  eng::WiredEvent<> event;
  event.AddWiredCall(Call("Count"));
  event.AddWiredCall(Call("Add", 3));
  event.AddWiredCall(Call("Add", 2.0));  // a whole number written with a fraction part
  event.AddWiredCall(Call("Scale", 0.5));
  event.AddWiredCall(Call("Flag", true));
  event.AddWiredCall(Call("Label", "hi"));
  WiredCall onComponent = Call("Count");
  onComponent.target.Reset(receiver);  // a component target needs no type name
  onComponent.component.clear();
  event.AddWiredCall(onComponent);
  EXPECT_TRUE(event.Problems().empty());
  event.Invoke();
  // Count ran once through the object and once through the component; Add got 3 and then 2, which
  // makes the total 5.
  EXPECT_EQ(receiver->count, 2);
  EXPECT_EQ(receiver->total, 5);
  EXPECT_EQ(receiver->scale, 0.5f);
  EXPECT_TRUE(receiver->flag);
  EXPECT_EQ(receiver->label, "hi");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

TEST_F(WiredEventTest, SwitchesAnObjectOnAndOff) {
  eng::GameObject* panel = eng::GameObject::Create("Panel");
  // Switched off before the receiver is added, so the receiver can't be awake until the event
  // turns the panel on.
  panel->SetActive(false);
  auto* inside = panel->AddComponent<uitest::Receiver>();
  // No component is named here: SetActive belongs to the game object itself.
  const auto setActive = [&](bool on) {
    WiredCall call;
    call.target.Reset(panel);
    call.method = "SetActive";
    call.argument.SetValue(on);
    return call;
  };
  eng::WiredEvent<> open;
  open.AddWiredCall(setActive(true));
  eng::WiredEvent<> close;
  close.AddWiredCall(setActive(false));
  EXPECT_TRUE(open.Problems().empty());
  open.Invoke();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(inside->IsAwake()) << "activated as SetActive does";
  close.Invoke();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

TEST_F(WiredEventTest, ADynamicCallTakesTheEventsValue) {
  eng::WiredEvent<float> event;
  // The written 9 is ignored because the call is dynamic: Scale gets 0.75 from the event, then
  // 0.25 from the second call.
  event.AddWiredCall(Call("Scale", 9, true));
  event.AddWiredCall(Call("Scale", 0.25));
  float heard = 0;
  event.AddListener([&](float v) { heard = v; });
  event.Invoke(0.75f);
  EXPECT_EQ(receiver->scale, 0.25f);  // the static call came last
  EXPECT_EQ(heard, 0.75f);
  // Without a static call after it the dynamic value stays visible, and it differs from the 0.25
  // left by the first event.
  eng::WiredEvent<float> dynamicOnly;
  dynamicOnly.AddWiredCall(Call("Scale", nullptr, true));
  dynamicOnly.Invoke(0.75f);
  EXPECT_EQ(receiver->scale, 0.75f);
}

TEST_F(WiredEventTest, CallsThatCannotBeMadeAreNamedAndSkipped) {
  struct Case {
    WiredCall call;
    const char* problem;
  };
  WiredCall noTarget = Call("Count");
  noTarget.target.Reset();
  WiredCall unknownType = Call("Count");
  unknownType.component = "NoSuchType";
  WiredCall missingComponent = Call("Count");
  missingComponent.component = "Canvas";
  const Case cases[] = {
      {noTarget, "no target"},
      {unknownType, "unknown type \"NoSuchType\""},
      {missingComponent, "no Canvas on \"Target\""},
      {Call("Explode"), "Receiver has no callable method \"Explode\""},
      {Call("Add", "three"), "Receiver.Add takes int, not \"three\""},
      {Call("Flag", nullptr, true), "Receiver.Flag takes bool, the event gives int"},
  };
  for (const Case& c : cases) {
    eng::WiredEvent<int> event;
    event.AddWiredCall(c.call);
    int listened = 0;
    event.AddListener([&](int) { ++listened; });
    ASSERT_EQ(event.Problems().size(), 1u) << c.problem;
    // The prefix is the index of the call in the event's list, 0 as each event here holds a single
    // call.
    EXPECT_EQ(event.Problems()[0], std::string("[0] ") + c.problem);
    // Cleared so that the error looked for below can only come from this Invoke, not from an
    // earlier case.
    log.Clear();
    event.Invoke(4);
    EXPECT_TRUE(log.Contains(c.problem, eng::LogLevel::Error)) << c.problem;
    EXPECT_EQ(listened, 1) << "listeners still run: " << c.problem;
  }
  EXPECT_EQ(receiver->count + receiver->total, 0);
}

TEST_F(WiredEventTest, ADestroyedTargetIsSkippedSilently) {
  eng::WiredEvent<> event;
  event.AddWiredCall(Call("Count"));
  eng::Destroy(target);
  // The frame lets the destruction go through before the event is invoked. The receiver goes with
  // its object, so it is not read afterwards.
  StepFrames(1);
  log.Clear();
  event.Invoke();
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

TEST_F(WiredEventTest, ReadsAndWritesAsTheListOfItsCalls) {
  // The entry names no target or component, and reading still succeeds; the event is only read and
  // written here, not invoked.
  const Json json = Json::parse(R"([{"method": "Add", "argument": 2, "dynamic": true}])");
  eng::WiredEvent<int> event;
  ASSERT_TRUE(eng::FromJson(event, json));
  ASSERT_EQ(event.WiredCalls().size(), 1u);
  EXPECT_EQ(event.WiredCalls()[0].method, "Add");
  EXPECT_EQ(event.WiredCalls()[0].argument.Value(), Json(2));
  EXPECT_TRUE(event.WiredCalls()[0].dynamic);
  const Json written = eng::ToJson(event);
  ASSERT_TRUE(written.is_array());
  EXPECT_EQ(written[0]["method"], "Add");
  EXPECT_EQ(written[0]["argument"], 2);
}

}  // namespace
