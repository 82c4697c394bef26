/*
 * Checks the contract that actor behaviours share, the registry of behaviour tags, how behaviour
 * lists are read from level JSON, and the authoring checks run over those lists. The level tests
 * write a JSON file, load it as a template, instantiate it and compare the built components with
 * the text, using the fixture's captured log to tie a refused value to its place. The last two
 * tests fill lists in code through MakeLists and read the message of the Validate calls, where an
 * empty string means that the list passed. Lists own their entries through unique_ptr, so concrete
 * types are reached with dynamic_cast on the raw pointer.
 */
#include "world/BaseBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "world/ActorBehaviour.h"
#include "world/ActorScene.h"
#include "world/ConditionalBehaviour.h"
#include "world/EnemySpot.h"
#include "world/GoTo.h"
#include "world/GoToCover.h"
#include "world/Interact.h"
#include "world/InteractableObject.h"
#include "world/POIPoints.h"
#include "world/Patrol.h"
#include "world/RunAway.h"
#include "world/ShootAtPlayer.h"
#include "world/ShootAtPlayerV2.h"
#include "world/StartRunning.h"
#include "world/StopRunning.h"
#include "world/Wait.h"
#include "world/WalkAround.h"

namespace {

using eng::Vector3;

// A behaviour that overrides only what every behaviour must.
class Bare : public BaseBehaviour {
  ENG_OBJECT(Bare, BaseBehaviour)

 public:
  // Counts StartNext calls, so that the contract test can tell that Initialize alone starts
  // nothing.
  int starts = 0;
  void StartNext(Actor&) override { ++starts; }
};
// The registry test below looks up named tags and does not compare the whole list, so registering
// this test class does not disturb it.
ENG_REGISTER(Bare)

class BaseBehaviourTest : public test::ActorScene {};

// What each operation of the contract does when a behaviour leaves it alone.
TEST_F(BaseBehaviourTest, TheBaseOperationsOfTheSlotContract) {
  Actor* actor = MakeActor({1, 0, 1});
  Bare b;
  struct Slot {
    const char* name;
    // Runs the operation and tells whether b is in the expected state afterwards.
    std::function<bool()> holds;
  };
  // The lambdas share one b by reference and run in array order, so the order matters. Complete
  // sets done and nothing here clears it, which is why the checks of !b.done stand before it, and
  // the last entry relies on done already being true.
  const Slot slots[] = {
      {"OnPathFinished does nothing",
       [&] {
         b.OnPathFinished(*actor);
         return !b.done;
       }},
      {"GameUpdate does nothing",
       [&] {
         b.GameUpdate(*actor, 1);
         return !b.done;
       }},
      {"GetPoint is zero", [&] { return b.GetPoint() == Vector3::zero(); }},
      {"IsValid", [&] { return b.IsValid(); }},
      {"IsCompleted is false", [&] { return !b.IsCompleted(); }},
      {"IsFinalAction is false", [&] { return !b.IsFinalAction(); }},
      {"DrawGizmos returns its start",
       [&] {
         return b.DrawGizmos({1, 2, 3}, eng::Color::white()) == Vector3(1, 2, 3);
       }},
      {"Initialize does nothing",
       [&] {
         b.Initialize(*actor);
         return !b.done && b.starts == 0;
       }},
      {"Complete sets done",
       [&] {
         b.Complete();
         return b.done;
       }},
      // done alone does not complete a behaviour: each decides in IsCompleted.
      {"done is not completed", [&] { return !b.IsCompleted(); }},
  };
  // A failed EXPECT lets the loop go on, so one broken operation does not hide the ones after it.
  for (const Slot& slot : slots)
    EXPECT_TRUE(slot.holds()) << slot.name;
}

// The closed registry: the tags a list accepts are the behaviour classes, and nothing else.
TEST_F(BaseBehaviourTest, TheRegistryHoldsTheBehaviourClasses) {
  const std::vector<std::string> tags = BaseBehaviour::Registered();
  // GoTo is a template, and each instantiation has a tag of its own that spells the type in angle
  // brackets without its namespace.
  for (const char* tag : {"Wait",
                          "Alert",
                          "IncreaseAlertState",
                          "ConditionalBehaviour",
                          "WalkAround",
                          "Patrol",
                          "GoTo<Transform>",
                          "GoTo<Vector3>",
                          "GoToCover",
                          "RunAway",
                          "StartRunning",
                          "StopRunning",
                          "Interact",
                          "StartInVehicle",
                          "ReserveSeat",
                          "EnterVehicle",
                          "Drive",
                          "EnterHeli",
                          "Fly",
                          "FlySit",
                          "FlyWait",
                          "IncreaseAlertHeli"})
    EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;
  // Absence matters as much as presence here: the base class cannot be authored, and EnemyHealth
  // is a condition, which the next test shows being refused in a behaviour list although its type
  // is known.
  for (const char* other :
       {"BaseBehaviour", "EnemyHealth", "Actor", "Random_Anim_Generator", "EnterSeat"})
    EXPECT_EQ(std::find(tags.begin(), tags.end(), other), tags.end()) << other;
}

// Behaviour lists in a level file: an element of an unknown tag is logged once with its place
// and left out, the rest of the list kept in order; a reference that leads nowhere reads none.
TEST_F(BaseBehaviourTest, AnUnknownBehaviourTagIsDroppedWithOneError) {
  // Three faults are planted among good entries: Dance names no registered type, EnemyHealth is a
  // known type that is no behaviour, and the cover reference points at an object the level does
  // not have.
  WriteContent("Levels/Test/Spot", R"({"name": "Level", "children": [
    {"name": "Spot", "components": [{"type": "ActorBehaviour", "initialAnimation": 2,
      "calm": [{"type": "Wait", "time": 1}, {"type": "Dance", "steps": 4},
               {"type": "ConditionalBehaviour", "actions": [{"type": "Wait", "time": 3}]},
               {"type": "Wait", "time": 2}],
      "alert": [{"type": "EnemyHealth"}, {"type": "Alert", "wait": 2}]}]},
    {"name": "POI", "components": [{"type": "POIPoints", "cover": [{"ref": "Nowhere/Cover"}]}]}]})");
  eng::GameObject* level =
      eng::Instantiate(*eng::Resources::Load<eng::Template>("Levels/Test/Spot"));
  ASSERT_NE(level, nullptr);
  auto* lists =
      level->GetTransform()->Find("Spot")->GetGameObject()->GetComponent<ActorBehaviour>();
  ASSERT_NE(lists, nullptr);
  // Four authored entries less Dance leave three, so the conditional moves from index 2 in the
  // file to index 1 here, and the second wait from 3 to 2.
  ASSERT_EQ(lists->calm.size(), 3u);
  EXPECT_EQ(dynamic_cast<Wait*>(lists->calm[0].get())->time, 1.0f);
  auto* conditional = dynamic_cast<ConditionalBehaviour*>(lists->calm[1].get());
  ASSERT_NE(conditional, nullptr);
  EXPECT_EQ(conditional->actions.size(), 1u);
  EXPECT_TRUE(conditional->HasCondition());  // a new one holds an EnemyHealth
  EXPECT_EQ(dynamic_cast<Wait*>(lists->calm[2].get())->time, 2.0f);
  ASSERT_EQ(lists->alert.size(), 1u);  // a condition is no behaviour
  // The authored 2 is used although the first calm entry is a wait; a wait's animation only stands
  // in when none was authored, as the test of the authoring checks shows.
  EXPECT_EQ(lists->GetInitialAnimation(), 2.0f);

  // The index in the message is the position in the file. In the built list calm[1] is already the
  // conditional, so an error must be looked up in the JSON and not in the component.
  EXPECT_TRUE(
      log.Contains("Levels/Test/Spot: children[0].components[0].calm[1]: unknown type \"Dance\"",
                   eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("children[0].components[0].alert[0]: type \"EnemyHealth\" does not fit",
                           eng::LogLevel::Error));
  auto* poi = level->GetTransform()->Find("POI")->GetGameObject()->GetComponent<POIPoints>();
  // A dead reference keeps its slot as a null entry, unlike an unknown behaviour, which shortens
  // its list. Code that walks cover therefore has to expect null.
  ASSERT_EQ(poi->cover.size(), 1u);
  EXPECT_EQ(poi->cover[0].Get(), nullptr);
  // One error for each planted fault; a higher count would mean that a fault was reported twice or
  // that a good entry was refused.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 3u);
}

// The behaviours that move, wait and react, as a level authors them: every field and reference
// read; fields of the wrong shape, references that lead nowhere and broken rules keep the
// defaults with one error each naming the place, and the rest of the level is built.
TEST_F(BaseBehaviourTest, MovingBehavioursReadFromALevel) {
  // Good holds values that must all arrive. Bad mixes wrong shapes (text for a number or a vector,
  // a list for a number, a number or an object for a list), a value that breaks a rule (waitTime
  // 0), a path to nothing, and a path to an object that lacks the wanted component.
  WriteContent("Levels/Test/Moves", R"({"name": "Level", "children": [
    {"name": "POI", "children": [{"name": "Point", "position": [4, 0, 5],
                                  "components": [{"type": "PointOfInterest"}]},
                                 {"name": "Cover", "components": [{"type": "CoverPoint"}]},
                                 {"name": "Exit", "components": [{"type": "ExitPoint"}]},
                                 {"name": "Door", "components": [{"type": "InteractableObject"}]}]},
    {"name": "Good", "components": [{"type": "ActorBehaviour",
      "calm": [{"type": "WalkAround", "waitTime": 3, "standAnimation": 6},
               {"type": "Patrol", "debugColor": [1, 0, 0, 1], "route": [
                  {"type": "GoTo<Transform>", "position": {"ref": "POI/Point"}},
                  {"type": "GoTo<Vector3>", "position": [1, 2, 3]},
                  {"type": "StartRunning"}, {"type": "StopRunning"},
                  {"type": "Interact", "interactables": [{"ref": "POI/Door"}]}]}],
      "alert": [{"type": "GoToCover", "predefinedCover": true, "cover": {"ref": "POI/Cover"}},
                {"type": "RunAway", "disappearIn": 0.5, "exitAnimation": 4, "findClosest": false,
                 "predefinedExit": true, "exit": {"ref": "POI/Exit"}}]}]},
    {"name": "Bad", "components": [{"type": "ActorBehaviour",
      "calm": [{"type": "WalkAround", "waitTime": "long"},
               {"type": "WalkAround", "waitTime": 0},
               {"type": "Patrol", "route": 5},
               {"type": "GoTo<Vector3>", "position": "here"},
               {"type": "GoTo<Transform>", "position": {"ref": "POI/Nowhere"}},
               {"type": "RunAway", "disappearIn": [], "exit": {"ref": "POI/Door"}},
               {"type": "Interact", "interactables": {"ref": "POI/Door"}}]}]}]})");
  eng::GameObject* level =
      eng::Instantiate(*eng::Resources::Load<eng::Template>("Levels/Test/Moves"));
  ASSERT_NE(level, nullptr);
  const auto lists = [level](const char* name) {
    return level->GetTransform()->Find(name)->GetGameObject()->GetComponent<ActorBehaviour>();
  };
  // Paths here start at the level's root, as the references in the JSON do, so the same string
  // POI/Point serves to author a reference and to find the object it must lead to.
  const auto place = [level](const char* path) { return level->GetTransform()->Find(path); };

  const ActorBehaviour* good = lists("Good");
  ASSERT_EQ(good->calm.size(), 2u);
  const auto* walk = dynamic_cast<WalkAround*>(good->calm[0].get());
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->waitTime, 3.0f);
  EXPECT_EQ(walk->standAnimation, 6.0f);
  auto* patrol = dynamic_cast<Patrol*>(good->calm[1].get());
  ASSERT_NE(patrol, nullptr);
  // The four numbers are red, green, blue and alpha, so [1, 0, 0, 1] has to equal Color::red().
  EXPECT_EQ(patrol->debugColor, eng::Color::red());
  ASSERT_EQ(patrol->route.size(), 5u);
  EXPECT_EQ(dynamic_cast<GoTo<eng::Transform>*>(patrol->route[0].get())->position.Get(),
            place("POI/Point"));
  // GetPoint of a GoTo<Transform> follows the referenced object. POI and the root have no authored
  // position, so Point's local (4, 0, 5) is also its place in the world. The GoTo<Vector3> after
  // it answers with its own field.
  EXPECT_EQ(patrol->route[0]->GetPoint(), eng::Vector3(4, 0, 5));
  EXPECT_EQ(patrol->route[1]->GetPoint(), eng::Vector3(1, 2, 3));
  EXPECT_NE(dynamic_cast<StartRunning*>(patrol->route[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<StopRunning*>(patrol->route[3].get()), nullptr);
  const auto* interact = dynamic_cast<Interact*>(patrol->route[4].get());
  ASSERT_EQ(interact->interactables.size(), 1u);
  EXPECT_EQ(dynamic_cast<InteractableObject*>(interact->interactables[0].Get()),
            place("POI/Door")->GetComponent<InteractableObject>());
  EXPECT_TRUE(patrol->IsValid());
  ASSERT_EQ(good->alert.size(), 2u);
  const auto* cover = dynamic_cast<GoToCover*>(good->alert[0].get());
  EXPECT_TRUE(cover->predefinedCover);
  EXPECT_EQ(cover->cover.Get(), place("POI/Cover")->GetComponent<CoverPoint>());
  const auto* run = dynamic_cast<RunAway*>(good->alert[1].get());
  EXPECT_EQ(run->disappearIn, 0.5f);
  EXPECT_EQ(run->exitAnimation, 4.0f);
  EXPECT_FALSE(run->findClosest);
  EXPECT_TRUE(run->predefinedExit);
  EXPECT_EQ(run->exit.Get(), place("POI/Exit")->GetComponent<ExitPoint>());

  const ActorBehaviour* bad = lists("Bad");
  // Seven entries were authored and seven are built: a bad field costs the field and not the
  // behaviour, so here the indexes of the list match those of the file.
  ASSERT_EQ(bad->calm.size(), 7u);
  // 2 is the default that stays when the text "long" is refused.
  EXPECT_EQ(dynamic_cast<WalkAround*>(bad->calm[0].get())->waitTime, 2.0f);
  EXPECT_TRUE(dynamic_cast<Patrol*>(bad->calm[2].get())->route.empty());
  // The refused route leaves the patrol empty, which breaks its own rule as well. That one mistake
  // therefore gives two errors, one for the shape at calm[2].route and one for the rule at
  // calm[2].
  EXPECT_FALSE(bad->calm[2]->IsValid());
  EXPECT_EQ(bad->calm[3]->GetPoint(), eng::Vector3::zero());
  // Without its target a GoTo<Transform> is invalid, whereas the GoTo<Vector3> above still has the
  // origin to offer as its point.
  EXPECT_FALSE(bad->calm[4]->IsValid());
  const auto* lost = dynamic_cast<RunAway*>(bad->calm[5].get());
  // Fields of one behaviour fail independently: the list given for disappearIn leaves the default
  // 1.5, and the refused exit next to it is reported separately.
  EXPECT_EQ(lost->disappearIn, 1.5f);
  EXPECT_EQ(lost->exit.Get(), nullptr);  // a door is no exit
  EXPECT_TRUE(dynamic_cast<Interact*>(bad->calm[6].get())->interactables.empty());
  // The list check answers with one general message that does not say which entry is at fault; the
  // places are found in the log.
  EXPECT_EQ(bad->ValidateCalm(), "One of behaviours is not properly setup");
  for (const char* where :
       {"calm[0].waitTime", "calm[1]: waitTime above 0", "calm[2].route",
        "calm[2]: a route of at least one behaviour", "calm[3].position", "calm[4].position",
        "calm[5].disappearIn", "calm[5].exit", "calm[6].interactables"})
    EXPECT_TRUE(log.Contains(where, eng::LogLevel::Error)) << where;
  // calm[2] and calm[5] give two errors each and the other five entries one each, 2 + 2 + 5 = 9,
  // so the Good lists raised none.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 9u);
}

// The authoring checks, first failure deciding.
TEST_F(BaseBehaviourTest, AuthoringChecksOfTheLists) {
  ActorBehaviour* lists = MakeLists();
  EXPECT_EQ(lists->ValidateCalm(), "List is empty");
  // A default Wait is valid as it stands, so this single entry is enough to turn the message into
  // the empty string.
  lists->calm.push_back(std::make_unique<Wait>());
  EXPECT_EQ(lists->ValidateCalm(), "");
  EXPECT_TRUE(lists->Validate(lists->calm));
  lists->confused.push_back(std::make_unique<ConditionalBehaviour>());  // no actions
  // The confused list is not empty, so the first check passes and the second one finds the
  // conditional without actions. The alert list, still untouched, stops at the first check.
  EXPECT_EQ(lists->ValidateConfused(), "One of behaviours is not properly setup");
  EXPECT_EQ(lists->ValidateAlerted(), "List is empty");

  // The initial stand: the first calm wait's, else 0; an empty calm list keeps -1 until the
  // actor's fallback gives it a wait (1, "Ready").
  struct Case {
    bool firstIsWait;
    float expected;
  };
  for (const Case c : {Case{true, 6}, Case{false, 0}}) {
    // A fresh component for each case, so that initialAnimation starts unset and no wait is left
    // over from the case before.
    ActorBehaviour* spot = MakeLists();
    if (c.firstIsWait) {
      auto wait = std::make_unique<Wait>();
      // 6 differs from the 0 of the other case and from the unset -1, so the result can be traced
      // to this wait.
      wait->animation = 6;
      spot->calm.push_back(std::move(wait));
    } else {
      // Bare is a behaviour but no Wait, so a filled list can still have no animation to offer and
      // the answer falls to 0.
      spot->calm.push_back(std::make_unique<Bare>());
    }
    EXPECT_EQ(spot->GetInitialAnimation(), c.expected);
  }
  ActorBehaviour* empty = MakeLists();
  empty->FixInitial();
  EXPECT_EQ(empty->initialAnimation, -1.0f);
  // Making the actor with these lists brings in the fallback. The check reads the animator's
  // Stand_Type, so it proves that the value got as far as the character and not only into the
  // list.
  Actor* actor = MakeActor({1, 0, 1}, empty);
  EXPECT_EQ(actor->GetCharacter()->animator->GetFloat("Stand_Type"), 1.0f);
}

// The endless random fire needs the spot's own gun; the scripted fire at the player does not.
TEST_F(BaseBehaviourTest, ShootAtPlayerNeedsAnArmedEnemySpot) {
  // None adds no EnemySpot at all, Unarmed adds one without calling SetGun, and Armed gives it a
  // gun.
  enum class Spot { None, Unarmed, Armed };
  struct Case {
    Spot spot;
    bool scripted;
    const char* expected;
  };
  // A missing spot and a spot without a gun give this same message, so the text alone does not
  // tell the two apart.
  const char* missing = "One of behaviours is ShootAtPlayer, but enemy is missing gun";
  for (const Case c :
       {Case{Spot::None, false, missing}, Case{Spot::Unarmed, false, missing},
        Case{Spot::Armed, false, ""}, Case{Spot::None, true, ""}, Case{Spot::Unarmed, true, ""}}) {
    ActorBehaviour* lists = MakeLists();
    if (c.spot != Spot::None) {
      // The spot goes on the object that holds the lists, because that is where the check finds
      // it.
      auto* spot = lists->GetGameObject()->AddComponent<EnemySpot>();
      if (c.spot == Spot::Armed) spot->SetGun(Gun::Type::AK47);
    }
    // A leading wait makes the shooting behaviour the second entry, so the check has to look past
    // the first one.
    lists->alert.push_back(std::make_unique<Wait>());
    if (c.scripted)
      lists->alert.push_back(std::make_unique<ShootAtPlayerV2>());
    else
      lists->alert.push_back(std::make_unique<ShootAtPlayer>());
    EXPECT_EQ(lists->ValidateAlerted(), c.expected)
        << "spot " << static_cast<int>(c.spot) << " scripted " << c.scripted;
  }
}

}  // namespace
