/*
 * Pins down who hears an event when listeners come and go while it is being raised. A raise works
 * from the listeners present when it began, so removals and additions made by a listener show in
 * later raises, but a listener whose owner has been destroyed is skipped even in the current one.
 * Connections may outlive their event, and a scoped one unsubscribes when it leaves its block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "support/EngineTest.h"

namespace {

class Listener : public eng::Behaviour {
  ENG_OBJECT(Listener, eng::Behaviour)
};

class EventTest : public test::EngineTest {};

TEST_F(EventTest, RaiseCallsListenersPresentAtStartInSubscriptionOrder) {
  eng::Event<int> e;
  std::vector<std::string> got;
  // Declared ahead of the first listener, which captures it by reference, and assigned before any
  // raise uses it.
  eng::Connection second;
  e.Subscribe([&](int v) {
    got.push_back("first " + std::to_string(v));
    second.Disconnect();                               // removed during the raise: still called
    e.Subscribe([&](int) { got.push_back("late"); });  // added during the raise: next time
  });
  second = e.Subscribe([&](int) { got.push_back("second"); });
  e.Subscribe([&](int) { got.push_back("third"); });
  e.Raise(1);
  EXPECT_EQ(got, (std::vector<std::string>{"first 1", "second", "third"}));
  got.clear();
  e.Raise(2);
  // The first listener subscribes another "late" during this raise too, yet only the one added by
  // raise 1 is heard.
  EXPECT_EQ(got, (std::vector<std::string>{"first 2", "third", "late"}));
}

// Each raise has its own snapshot: one begun after a removal no longer sees the removed listener,
// while the raise around it still calls it.
TEST_F(EventTest, NestedRaiseSeesRemovalsMadeBeforeItBegan) {
  eng::Event<int> e;
  std::vector<std::string> got;
  eng::Connection removed;
  e.Subscribe([&](int depth) {
    got.push_back("outer " + std::to_string(depth));
    // Only the outer raise passes 0, so the nested Raise(1) does not recurse again.
    if (depth == 0) {
      removed.Disconnect();
      e.Raise(1);
    }
  });
  removed = e.Subscribe([&](int depth) { got.push_back("removed " + std::to_string(depth)); });
  e.Raise(0);
  EXPECT_EQ(got, (std::vector<std::string>{"outer 0", "outer 1", "removed 0"}));
  EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST_F(EventTest, ListenerWhoseOwnerIsDestroyedDuringTheRaiseIsNotCalled) {
  eng::Event<> e;
  auto* victim = eng::GameObject::Create("Victim")->AddComponent<Listener>();
  int victimCalls = 0;
  e.Subscribe([victim] { eng::Destroy(victim->GetGameObject()); });
  e.Subscribe(victim, [&] { ++victimCalls; });
  e.Raise();
  EXPECT_EQ(victimCalls, 0);
  StepFrames(1);
  // The listener left is the destroying one, which was subscribed without an owner.
  EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST_F(EventTest, ScopedConnectionEndsWithItsOwner) {
  eng::Event<> e;
  int calls = 0;
  {
    eng::ScopedConnection c = e.Subscribe([&] { ++calls; });
    e.Raise();
  }
  e.Raise();
  EXPECT_EQ(calls, 1);
  eng::Connection dangling;
  {
    eng::Event<> shortLived;
    dangling = shortLived.Subscribe([] {});
  }
  dangling.Disconnect();  // safe after the event is gone
  EXPECT_FALSE(dangling.Connected());
}

}  // namespace
