/*
 * Checks how types get their names, how the registry finds them by name, and how reflected fields
 * and bases shape the JSON. The Reach instances are registered at namespace scope, before the
 * tests run, and the tests look them up or read them through a list of base pointers. Types that
 * clash over a name are registered only inside death tests, because a clash ends the process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/MathSerializer.h"
#include "engine/Reflection.h"
#include "engine/Serializable.h"
#include "math/Vector3.h"

namespace {

// The common base that Plan holds; the "type" key in the JSON decides which derived class is
// created.
class Goal : public eng::Serializable {
  ENG_OBJECT(Goal, eng::Serializable)
};

// One class template, two instances, two names.
template <class T>
class Reach : public Goal {
  ENG_OBJECT_TEMPLATE(Reach, Goal)

 public:
  T where{};
  static void Reflect(eng::TypeBuilder<Reach>& t) { t.Field("where", &Reach::where); }
};

// A class template named the plain way: every instance is called "Pair".
template <class T>
class Pair : public eng::Serializable {
  ENG_OBJECT(Pair, eng::Serializable)
};

namespace first {
class Twin : public eng::Serializable {
  ENG_OBJECT(Twin, eng::Serializable)
};
}  // namespace first
namespace second {
class Twin : public eng::Serializable {
  ENG_OBJECT(Twin, eng::Serializable)
};
}  // namespace second

}  // namespace

// An instance needs its own name and its own registration, since the template itself is not a type
// and has no entry in the registry.
ENG_TYPE_NAME("Reach<int>", Reach<int>)
ENG_TYPE_NAME("Reach<Vector3>", Reach<eng::Vector3>)
ENG_REGISTER(Reach<int>)
ENG_REGISTER(Reach<eng::Vector3>)

namespace {

// Owns its goals through base pointers, so reading has to create the derived object before it can
// fill in the fields.
struct Plan {
  std::vector<std::unique_ptr<Goal>> goals;
  static void Reflect(eng::TypeBuilder<Plan>& t) { t.Field("goals", &Plan::goals); }
};

TEST(ReflectionTest, EachInstanceOfAClassTemplateHasItsOwnName) {
  EXPECT_EQ(eng::TypeOf<Reach<int>>().name, "Reach<int>");
  EXPECT_EQ(eng::FindRegisteredType("Reach<int>"), &eng::TypeOf<Reach<int>>());
  EXPECT_EQ(eng::FindRegisteredType("Reach<Vector3>"), &eng::TypeOf<Reach<eng::Vector3>>());
  EXPECT_EQ(eng::FindRegisteredType("Reach"), nullptr);

  Plan plan;
  // The type name is resolved first, and then "where" is read the way that instance reflects it:
  // an array for Vector3, a plain number for int.
  ASSERT_TRUE(eng::FromJsonText(plan, R"({"goals": [{"type": "Reach<Vector3>", "where": [1, 2, 3]},
                                                    {"type": "Reach<int>", "where": 4}]})"));
  ASSERT_EQ(plan.goals.size(), 2u);
  auto* position = dynamic_cast<Reach<eng::Vector3>*>(plan.goals[0].get());
  auto* number = dynamic_cast<Reach<int>*>(plan.goals[1].get());
  ASSERT_NE(position, nullptr);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(position->where, eng::Vector3(1, 2, 3));
  EXPECT_EQ(number->where, 4);
  EXPECT_EQ(eng::ToJson(plan)["goals"][0]["type"], "Reach<Vector3>");
}

TEST(ReflectionTest, RegisteringTheSameTypeAgainChangesNothing) {
  // ENG_REGISTER has already added this type, so the call returns false; the same type under its
  // own name is no clash.
  EXPECT_FALSE(eng::RegisterType(eng::TypeOf<Reach<int>>()));
  EXPECT_EQ(eng::FindRegisteredType("Reach<int>"), &eng::TypeOf<Reach<int>>());
}

TEST(ReflectionDeathTest, TwoTypesUnderOneNameStopTheProgramNamingBoth) {
  // In this style the child process runs the test binary afresh, and what is registered there does
  // not reach the registry of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        eng::RegisterType(eng::TypeOf<first::Twin>());
        eng::RegisterType(eng::TypeOf<second::Twin>());
      },
      "two types are registered under the name \"Twin\": .*first::Twin and .*second::Twin");
  // Two instances of one template clash just as two unrelated classes do when both carry the plain
  // name.
  EXPECT_DEATH(
      {
        eng::RegisterType(eng::TypeOf<Pair<int>>());
        eng::RegisterType(eng::TypeOf<Pair<float>>());
      },
      "\"Pair\": .*Pair<int> and .*Pair<float>");
}

struct Part {
  int count = 1;
  static void Reflect(eng::TypeBuilder<Part>& t) { t.Field("count", &Part::count); }
};

struct Machine : Part {
  std::string label = "m";
  static void Reflect(eng::TypeBuilder<Machine>& t) {
    // The base is named after the field here and before it in Robot, yet base fields come first in
    // both: count, label, walks.
    t.Field("label", &Machine::label).Base<Part>();
  }
};

struct Robot : Machine {
  bool walks = false;
  static void Reflect(eng::TypeBuilder<Robot>& t) {
    t.Base<Machine>().Field("walks", &Robot::walks);
  }
};

TEST(ReflectionTest, ARecordGetsItsBasesFieldsFirst) {
  Robot r;
  EXPECT_EQ(eng::ToJson(r).dump(), R"({"count":1,"label":"m","walks":false})");
  ASSERT_TRUE(eng::FromJsonText(r, R"({"count": 4, "label": "r2", "walks": true})"));
  EXPECT_EQ(r.count, 4);
  EXPECT_EQ(r.label, "r2");
  EXPECT_TRUE(r.walks);
  // base is the direct parent, Machine; Part is reached through Machine's own base.
  EXPECT_EQ(eng::TypeOf<Robot>().base, &eng::TypeOf<Machine>());
}

}  // namespace
