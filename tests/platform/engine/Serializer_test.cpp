/*
 * Checks how reflected records, integer vectors and maps are written to JSON and read back, and
 * how methods are called by name. Reading fills an object that already holds its defaults, so a
 * value that is absent or does not fit leaves the old one in place. The tests therefore compare
 * against the member initializers of the structs. The method tests use a behaviour that logs its
 * calls in heard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Reflection.h"
#include "engine/SerializableMap.h"
#include "engine/Serializer.h"
#include "math/Vector2Int.h"
#include "math/Vector3Int.h"
#include "support/EngineTest.h"

namespace {

// The gap makes Alerted 2 while its position is 1, so the written number shows that the value is
// used.
enum class Mode { Calm = 0, Alerted = 2 };

struct Inner {
  int count = 1;
  static void Reflect(eng::TypeBuilder<Inner>& t) { t.Field("count", &Inner::count); }
};

struct Record {
  int level = 1;
  float ratio = 0.1f;
  bool on = true;
  std::string name = "x";
  Mode mode = Mode::Alerted;
  int64_t stamp = 0;
  std::vector<int> list = {1, 2};
  Inner inner;
  eng::SerializableMap<int, int> counters;
  static void Reflect(eng::TypeBuilder<Record>& t) {
    t.Field("level", &Record::level)
        .Field("ratio", &Record::ratio)
        .Field("on", &Record::on)
        .Field("name", &Record::name)
        .Field("mode", &Record::mode)
        .Field("stamp", &Record::stamp)
        .Field("list", &Record::list)
        .Field("inner", &Record::inner)
        .Field("counters", &Record::counters);
  }
};

TEST(SerializerTest, WritesEveryFieldInDeclarationOrderWithEnumsAsIntegers) {
  Record r;
  // The larger key goes in first: the output must follow insertion order, [3,1], and not sorted
  // order.
  r.counters[3] = 7;
  r.counters[1] = 2;
  EXPECT_EQ(eng::ToJson(r).dump(),
            R"({"level":1,"ratio":0.1,"on":true,"name":"x","mode":2,"stamp":0,"list":[1,2],)"
            R"("inner":{"count":1},"counters":{"m_keys":[3,1],"m_values":[7,2]}})");
}

TEST(SerializerTest, ReadsLenientlyKeepingDefaultsForAbsentAndWrongTypedValues) {
  Record r;
  // A whole number is accepted for the float ratio. The stamp is 2^53 + 1, which a double cannot
  // hold, so it has to be read as an integer all the way.
  ASSERT_TRUE(eng::FromJsonText(
      r, R"({"level": "nine", "ratio": 2, "unknown": 5, "name": "y", "stamp": 9007199254740993,
            "list": [4, "five", 6], "inner": 3, "mode": 0, "on": 1})"));
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.ratio, 2.0f);
  EXPECT_EQ(r.name, "y");
  EXPECT_EQ(r.stamp, 9007199254740993LL);
  // A list element that does not read keeps its place as 0, so the later elements do not move up.
  EXPECT_EQ(r.list, (std::vector<int>{4, 0, 6}));
  EXPECT_EQ(r.inner.count, 1);
  EXPECT_EQ(r.mode, Mode::Calm);
  EXPECT_TRUE(r.on);
}

TEST(SerializerTest, UnreadableTextAndOutOfRangeNumbersNeverThrow) {
  Record r;
  EXPECT_FALSE(eng::FromJsonText(r, "{not json"));
  EXPECT_FALSE(eng::FromJsonText(r, ""));
  // Valid JSON, but an array cannot fill a record, so the result is false just as for broken text.
  EXPECT_FALSE(eng::FromJsonText(r, "[1, 2]"));
  // Each value that does not fit is skipped on its own and the call still succeeds. 3.0 counts as
  // a whole number and 3.5 does not; 1e39 is above the float maximum of about 3.4e38; the stamp
  // rounds to 2^63, one past the largest int64_t.
  EXPECT_TRUE(eng::FromJsonText(
      r, R"({"level": 1e300, "list": [3.0, 3.5], "ratio": 1e39, "stamp": 9.2233720368547758e18})"));
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.list, (std::vector<int>{3, 0}));
  EXPECT_EQ(r.ratio, 0.1f);
  EXPECT_EQ(r.stamp, 0);
}

struct Cells {
  // The value 9 appears in none of the inputs, so an untouched default is easy to tell from a read
  // value.
  eng::Vector2Int size{9, 9};
  eng::Vector3Int cell;
  static void Reflect(eng::TypeBuilder<Cells>& t) {
    t.Field("size", &Cells::size).Field("cell", &Cells::cell);
  }
};

TEST(SerializerTest, IntegerVectorsAreArraysOfWholeNumbers) {
  struct Case {
    const char* size;
    eng::Vector2Int read;
  };
  // What does not read keeps the default.
  const Case cases[] = {
      {"[3, -4]", {3, -4}},  {"[3.0, 2]", {3, 2}},  {"[3.5, 2]", {9, 9}},
      {"[1]", {9, 9}},       {"[1, 2, 3]", {9, 9}}, {R"({"x": 1, "y": 2})", {9, 9}},
      {"[1e12, 0]", {9, 9}},
  };
  // A vector is read whole or not at all: [3.5, 2] leaves both parts at 9 and does not take the 2.
  // The array must have exactly two numbers, each whole and within int range, and the object form
  // is not accepted.
  for (const Case& c : cases) {
    Cells cells;
    ASSERT_TRUE(eng::FromJsonText(cells, std::string(R"({"size": )") + c.size + "}")) << c.size;
    EXPECT_EQ(cells.size, c.read) << c.size;
  }
  Cells cells;
  cells.cell = {1, -2, 3};
  EXPECT_EQ(eng::ToJson(cells).dump(), R"({"size":[9,9],"cell":[1,-2,3]})");
}

TEST(SerializerTest, MapPairsToTheShorterArrayAndLaterDuplicatesReplace) {
  eng::SerializableMap<std::string, int> m;
  // Four keys meet three values, so "c" is dropped. The second "a" changes its value from 1 to 3
  // but keeps the first place in the key order.
  ASSERT_TRUE(eng::FromJsonText(m, R"({"m_keys": ["a", "b", "a", "c"], "m_values": [1, 2, 3]})"));
  EXPECT_EQ(m.Count(), 2u);
  EXPECT_EQ(*m.Find("a"), 3);
  EXPECT_EQ(m.Keys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(m.ContainsKey("c"));
  EXPECT_EQ(eng::ToJson(m).dump(), R"({"m_keys":["a","b"],"m_values":[3,2]})");
}

}  // namespace

namespace {

class Sound : public eng::Asset {
  ENG_OBJECT(Sound, eng::Asset)
};

class Caller : public eng::Behaviour {
  ENG_OBJECT(Caller, eng::Behaviour)

 public:
  std::vector<std::string> heard;
  void Ping() { heard.push_back("ping"); }
  void Count(int n) { heard.push_back("count " + std::to_string(n)); }
  void Say(const std::string& s) { heard.push_back("say " + s); }
  void Play(Sound* s) { heard.push_back(s == nullptr ? "no sound" : "sound " + s->Path()); }
  // The parameter type of a method decides the kind of argument it takes, which is why Play is
  // listed as ArgKind::Asset below.
  static void Reflect(eng::TypeBuilder<Caller>& t) {
    t.Method("Ping", &Caller::Ping).Method("Count", &Caller::Count).Method("Say", &Caller::Say);
    t.Method("Play", &Caller::Play);
  }
};

class MethodTest : public test::EngineTest {};

TEST_F(MethodTest, ContentCallableMethodsAreFoundAndCalledByName) {
  auto* c = eng::GameObject::Create("C")->AddComponent<Caller>();
  const eng::TypeInfo& type = c->GetType();
  // One argument object serves all the calls: Count takes i, Say takes s, and Ping uses neither.
  eng::MethodArg arg;
  arg.i = 3;
  arg.s = "hi";
  // fromObject turns the behaviour pointer into the form that call expects for this type.
  type.FindMethod("Ping")->call(type.fromObject(c), arg);
  type.FindMethod("Count")->call(type.fromObject(c), arg);
  type.FindMethod("Say")->call(type.fromObject(c), arg);
  arg.s = "";
  type.FindMethod("Play")->call(type.fromObject(c), arg);
  EXPECT_EQ(type.FindMethod("Play")->arg, eng::ArgKind::Asset);
  EXPECT_EQ(type.FindMethod("Missing"), nullptr);
  EXPECT_EQ(c->heard, (std::vector<std::string>{"ping", "count 3", "say hi", "no sound"}));
}

}  // namespace
