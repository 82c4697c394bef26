/*
 * Checks the rules the game's events keep: the order of listeners, changes made to the listeners
 * while a raise is running, and the removal of listeners by a process reset. The events are static
 * and shared by whatever runs in the process, so a subscription that captures a test's locals must
 * end with that test.
 */
#include "core/GameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ResetRegistry.h"
#include "support/EngineTest.h"

namespace {

// Hears onSlowMo while enabled, as the game's listeners do.
class Listener : public eng::Behaviour {
  ENG_OBJECT(Listener, eng::Behaviour)

 public:
  // Belongs to the test and must be set before the first raise, since OnSlowMo writes through it
  // unchecked.
  std::vector<float>* heard = nullptr;
  // Tells the listeners apart in `heard`; the value passed by the raise is ignored.
  float mark = 0;
  void OnEnable() override {
    // Passing `this` ties the subscription to the component as its owner, which is what lets a
    // raise skip it once destroyed.
    connection_ = GameEvents::onSlowMo.Subscribe(this, &Listener::OnSlowMo);
  }
  void OnDisable() override { connection_.Disconnect(); }
  void OnSlowMo(float) { heard->push_back(mark); }

 private:
  eng::ScopedConnection connection_;
};

class GameEventsTest : public test::EngineTest {};

TEST_F(GameEventsTest, ListenersRunInSubscriptionOrderAndRaiseWithoutListenersDoesNothing) {
  // Nothing is subscribed yet, so this passes simply by returning.
  GameEvents::onExplosion.Raise(eng::Vector3(1, 2, 3));
  std::vector<std::string> calls;
  eng::ScopedConnection a =
      GameEvents::onExplosion.Subscribe([&](eng::Vector3) { calls.push_back("a"); });
  // Adding p.y to the mark shows that the argument arrives too: (1, 2, 3) gives "b2".
  eng::ScopedConnection b = GameEvents::onExplosion.Subscribe(
      [&](eng::Vector3 p) { calls.push_back("b" + std::to_string(static_cast<int>(p.y))); });
  GameEvents::onExplosion.Raise(eng::Vector3(1, 2, 3));
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b2"}));
}

// A raise calls the listeners present when it began, also those unsubscribed or disabled
// meanwhile, but not one whose owner was destroyed meanwhile; one added waits for the next raise.
TEST_F(GameEventsTest, ChangesDuringARaiseTakeEffectAtTheNextRaiseExceptDestroys) {
  std::vector<float> heard;
  auto makeListener = [&](float mark) {
    Listener* l = eng::GameObject::Create("Listener")->AddComponent<Listener>();
    // Filled in only after AddComponent has returned, when the component may already be
    // subscribed. That is harmless as long as no raise comes in between.
    l->heard = &heard;
    l->mark = mark;
    return l;
  };
  // Declared ahead of the first listener because its lambda captures them by reference. They get
  // their values further down, so no raise may happen before all are set.
  eng::Connection unsubscribed;
  eng::Connection added;
  Listener* disabled = nullptr;
  Listener* destroyed = nullptr;
  // Subscribed first, so its changes happen before the turn of listeners 2, 3 and 4 in the same
  // raise.
  eng::ScopedConnection first = GameEvents::onSlowMo.Subscribe([&](float) {
    heard.push_back(1);
    unsubscribed.Disconnect();
    disabled->SetEnabled(false);
    eng::Destroy(destroyed->GetGameObject());
    added = GameEvents::onSlowMo.Subscribe([&](float) { heard.push_back(5); });
  });
  unsubscribed = GameEvents::onSlowMo.Subscribe([&](float) { heard.push_back(2); });
  disabled = makeListener(3);
  destroyed = makeListener(4);

  GameEvents::onSlowMo.Raise(0.5f);
  // Listener 2 was disconnected and 3 disabled during the raise, yet both are still called.
  // Listener 4 is skipped because its object was destroyed, and 5 was added too late for this
  // raise.
  EXPECT_EQ(heard, (std::vector<float>{1, 2, 3}));
  heard.clear();
  // Has to go before the second raise: running again, it would reach through the pointer to the
  // destroyed listener and subscribe another 5.
  first.Disconnect();
  GameEvents::onSlowMo.Raise(0.5f);
  // The earlier changes now count: 1 and 2 are disconnected and 3 left through OnDisable, so only
  // the added listener remains.
  EXPECT_EQ(heard, (std::vector<float>{5}));
  // A plain Connection is ended by hand here, as its lambda writes to the local `heard`, which is
  // gone after the test while the event lives on.
  added.Disconnect();
}

TEST_F(GameEventsTest, ProcessResetRemovesEveryListener) {
  // A generic lambda with any number of parameters, so one listener fits events of different
  // signatures.
  auto any = [](auto&&...) {};
  GameEvents::onHit.Subscribe(any);
  GameEvents::onActorKilled.Subscribe(any);
  GameEvents::onActorCreated.Subscribe(any);
  GameEvents::onEnemyCreated.Subscribe(any);
  GameEvents::onPlayerCreated.Subscribe(any);
  GameEvents::onWeaponUpdated.Subscribe(any);
  GameEvents::onPlayerKilled.Subscribe(any);
  GameEvents::onPlayerHit.Subscribe(any);
  GameEvents::onActorEscaped.Subscribe(any);
  GameEvents::onGameStatusChanged.Subscribe(any);
  GameEvents::onGameReady.Subscribe(any);
  GameEvents::onExplosion.Subscribe(any);
  GameEvents::onReloaded.Subscribe(any);
  GameEvents::onObjectivesUpdated.Subscribe(any);
  GameEvents::onAdWatched.Subscribe(any);
  GameEvents::onHumanTakeDamage.Subscribe(any);
  GameEvents::onSlowMo.Subscribe(any);
  GameEvents::onTrackableCreated.Subscribe(any);
  GameEvents::onTrackableDestroyed.Subscribe(any);
  GameEvents::onSoundChanged.Subscribe(any);

  eng::ResetRegistry::ResetAll();

  // Collected in the order of the subscriptions above, so the position of a nonzero count in a
  // failure names the event that kept its listener.
  const std::vector<size_t> counts = {GameEvents::onHit.ListenerCount(),
                                      GameEvents::onActorKilled.ListenerCount(),
                                      GameEvents::onActorCreated.ListenerCount(),
                                      GameEvents::onEnemyCreated.ListenerCount(),
                                      GameEvents::onPlayerCreated.ListenerCount(),
                                      GameEvents::onWeaponUpdated.ListenerCount(),
                                      GameEvents::onPlayerKilled.ListenerCount(),
                                      GameEvents::onPlayerHit.ListenerCount(),
                                      GameEvents::onActorEscaped.ListenerCount(),
                                      GameEvents::onGameStatusChanged.ListenerCount(),
                                      GameEvents::onGameReady.ListenerCount(),
                                      GameEvents::onExplosion.ListenerCount(),
                                      GameEvents::onReloaded.ListenerCount(),
                                      GameEvents::onObjectivesUpdated.ListenerCount(),
                                      GameEvents::onAdWatched.ListenerCount(),
                                      GameEvents::onHumanTakeDamage.ListenerCount(),
                                      GameEvents::onSlowMo.ListenerCount(),
                                      GameEvents::onTrackableCreated.ListenerCount(),
                                      GameEvents::onTrackableDestroyed.ListenerCount(),
                                      GameEvents::onSoundChanged.ListenerCount()};
  // Parentheses make twenty zeros; braces would make the two elements 20 and 0. An event added to
  // this test needs a subscription, a count and a higher number here.
  EXPECT_EQ(counts, std::vector<size_t>(20, 0));
}

}  // namespace
