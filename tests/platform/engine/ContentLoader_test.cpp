/*
 * Builds game objects from JSON content and checks what comes out: fields, nested templates,
 * overrides, linked references, saved JSON and reported problems. Small reflected types declared
 * here play the part of a game's own, and most are registered at the end so that content can name
 * them. Make loads a template by path and instantiates it. Problems gather in a global list that
 * TakeProblems hands over and empties, so it is drained before the step under test. The hostile
 * tests write files to a folder of their own and must restart the engine on it before those files
 * are seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Json.h"
#include "engine/ObjectCount.h"
#include "engine/Resources.h"
#include "engine/Serializable.h"
#include "engine/Template.h"
#include "support/EngineTest.h"

namespace {

class GunAsset : public eng::Asset {
  ENG_OBJECT(GunAsset, eng::Asset)

 public:
  float damage = 0;
  std::vector<std::string> names;
  // Lists the fields that content may set, by key. A key that is not listed is reported as
  // unknown, not ignored.
  static void Reflect(eng::TypeBuilder<GunAsset>& t) {
    t.Field("damage", &GunAsset::damage).Field("names", &GunAsset::names);
  }
};

// A second asset type without fields, used to ask for a file that holds a different type.
class ClipAsset : public eng::Asset {
  ENG_OBJECT(ClipAsset, eng::Asset)
};

// Base of the entries in Spot::steps. It is not registered, so content has to name one of the
// derived types.
class Step : public eng::Serializable {
  ENG_OBJECT(Step, eng::Serializable)
};

class WaitStep : public Step {
  ENG_OBJECT(WaitStep, Step)

 public:
  float time = 0;
  static void Reflect(eng::TypeBuilder<WaitStep>& t) { t.Field("time", &WaitStep::time); }
};

class MoveStep : public Step {
  ENG_OBJECT(MoveStep, Step)

 public:
  // A step left at this default is saved as its type name alone, without a speed key.
  float speed = 1;
  static void Reflect(eng::TypeBuilder<MoveStep>& t) { t.Field("speed", &MoveStep::speed); }
};

// Types with a field of their own called "type" name themselves under "$type" in content.
class KindStep : public Step {
  ENG_OBJECT(KindStep, Step)

 public:
  int type = 0;
  static void Reflect(eng::TypeBuilder<KindStep>& t) { t.Field("type", &KindStep::type); }
};

class Kind : public eng::Behaviour {
  ENG_OBJECT(Kind, eng::Behaviour)

 public:
  int type = 1;
  static void Reflect(eng::TypeBuilder<Kind>& t) { t.Field("type", &Kind::type); }
};

// A plain record with no type name in content. As an element of a list it is compared with a new
// Range, so {0, 4} is saved with max only.
struct Range {
  int min = 0;
  int max = 10;
  static void Reflect(eng::TypeBuilder<Range>& t) {
    t.Field("min", &Range::min).Field("max", &Range::max);
  }
};

// Its range starts other than a new Range does: content is written against the component's own
// defaults.
class Ranged : public eng::Behaviour {
  ENG_OBJECT(Ranged, eng::Behaviour)

 public:
  // If max becomes 20, only max is saved: the 5 is this component's own default and is there again
  // when the content is read onto a new component.
  Range range{5, 10};
  std::vector<Range> bands;
  static void Reflect(eng::TypeBuilder<Ranged>& t) {
    t.Field("range", &Ranged::range).Field("bands", &Ranged::bands);
  }
};

// Global, because Awake runs on objects that know nothing of the test. It holds object names in
// the order their Spot woke.
std::vector<std::string> awakeOrder;

class Spot : public eng::Behaviour {
  ENG_OBJECT(Spot, eng::Behaviour)

 public:
  int gun = 1;
  float health = 100;
  // Content gives this as a ref: a path of names, or # and a child index.
  eng::Ref<Spot> target;
  eng::AssetRef<GunAsset> asset;
  // Owned through the base class, so each entry in content must say which class to create.
  std::vector<std::unique_ptr<Step>> steps;
  // Not reflected, so it is neither read nor saved. It notes whether target was already linked
  // when Awake ran.
  bool linkedAtAwake = false;

  void Awake() override {
    awakeOrder.push_back(Name());
    linkedAtAwake = static_cast<bool>(target);
  }

  static void Reflect(eng::TypeBuilder<Spot>& t) {
    t.Field("gun", &Spot::gun)
        .Field("health", &Spot::health)
        .Field("target", &Spot::target)
        .Field("asset", &Spot::asset)
        .Field("steps", &Spot::steps);
  }
};

// A spot that may give its actor a health of its own, which must be at least 1 when given.
class Guard : public eng::Behaviour {
  ENG_OBJECT(Guard, eng::Behaviour)

 public:
  bool overrideHealth = false;
  int health = 100;

  // The rule looks at both fields together: a health of 0 passes while overrideHealth is false and
  // breaks the rule once it is true.
  static void Reflect(eng::TypeBuilder<Guard>& t) {
    t.Field("overrideHealth", &Guard::overrideHealth)
        .Field("health", &Guard::health)
        .Rule("an override health is at least 1",
              [](const Guard& g) { return !g.overrideHealth || g.health >= 1; });
  }
};

// Inherits the rule.
class Captain : public Guard {
  ENG_OBJECT(Captain, Guard)
};

class ContentLoaderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // The list outlives each test and would otherwise carry names into the next one.
    awakeOrder.clear();
    // Called for its side effect: taking the problems empties the list, so a test sees only its
    // own.
    eng::Resources::TakeProblems();
  }
  // Gives null when the template does not load, otherwise the root of the new objects. Problems
  // met on the way stay in the list for the test to take.
  eng::GameObject* Make(const char* path) {
    const auto* t = eng::Resources::Load<eng::Template>(path);
    return t == nullptr ? nullptr : eng::Instantiate(*t);
  }
};

TEST_F(ContentLoaderTest, BuildsObjectsNestedTemplatesOverridesAndReferences) {
  eng::GameObject* yard = Make("Engine/Yard");
  ASSERT_NE(yard, nullptr);
  EXPECT_TRUE(eng::Resources::TakeProblems().empty());
  EXPECT_EQ(yard->Tag(), "Player");
  EXPECT_NEAR(yard->GetTransform()->EulerAngles().y, 90, 1e-3);

  auto* spot = yard->GetComponent<Spot>();
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->gun, 2);
  EXPECT_EQ(spot->health, 100);  // absent keys keep their defaults
  ASSERT_EQ(spot->steps.size(), 2u);
  EXPECT_EQ(dynamic_cast<WaitStep*>(spot->steps[0].get())->time, 3);
  EXPECT_EQ(dynamic_cast<MoveStep*>(spot->steps[1].get())->speed, 2.5f);
  ASSERT_NE(spot->asset.Get(), nullptr);
  EXPECT_EQ(spot->asset->damage, 12.5f);

  eng::Transform* stack = yard->GetTransform()->Find("Stack");
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->GetGameObject()->Layer(), 8);
  EXPECT_NE(stack->Find("Extra"), nullptr);
  eng::Transform* lid = stack->Find("Lid");
  // The lid is inactive, yet its fields are set and its references linked; only its Awake is held
  // back.
  auto* lidSpot = lid->GetGameObject()->GetComponent<Spot>();
  EXPECT_EQ(lidSpot->health, 7);
  EXPECT_FALSE(lid->GetGameObject()->ActiveSelf());
  EXPECT_EQ(spot->target.Get(), lidSpot);  // outer file into the template
  EXPECT_EQ(stack->GetGameObject()->GetComponent<Spot>()->target.Get(), lidSpot);  // inside it
  EXPECT_EQ(lidSpot->target.Get(), spot);  // paths of an override start at its own file's root

  // Awake runs after every reference is linked, parent first; inactive objects wait.
  EXPECT_EQ(awakeOrder, (std::vector<std::string>{"Yard", "Stack"}));
  EXPECT_TRUE(spot->linkedAtAwake);
}

TEST_F(ContentLoaderTest, StrictContentNamesEveryProblemWithFileAndPath) {
  Make("Engine/Broken");
  // One build gathers all of these: a bad key, layer or component does not stop the rest from
  // being read.
  const std::vector<std::string> problems = eng::Resources::TakeProblems();
  const std::vector<std::string> expected = {
      "Engine/Broken: colour: unknown object key",
      "Engine/Broken: layer: unknown layer \"NoSuchLayer\"",
      "Engine/Broken: components[0]: unknown component type \"NoSuchComponent\"",
      "Engine/Broken: components[1].healht: unknown field of Spot",
      "Engine/Broken: components[1].gun: wrong type of value",
      "Engine/Broken: components[1].asset: missing resource \"Engine/NoAsset\"",
      "Engine/Broken: children[0].template: missing template \"Engine/NoTemplate\"",
      "Engine/Broken: components[1].target: broken reference \"Missing/Child\"",
  };
  for (const std::string& e : expected) {
    EXPECT_NE(std::find(problems.begin(), problems.end(), e), problems.end()) << e;
  }
  // The loop above ignores the order and would miss extra lines; the count catches those.
  EXPECT_EQ(problems.size(), expected.size());
}

TEST_F(ContentLoaderTest, KeysThatDoNotBelongAreNamedWhereverTheyAre) {
  struct Case {
    const char* json;
    std::vector<std::string> problems;
  };
  // An empty list means that no problem is expected. The same wrong key is worded differently on a
  // plain object and on a nested template, and paths count children from 0.
  const Case cases[] = {
      {R"({"name": "Plain", "position": [1, 2, 3], "children": [{"active": false}]})", {}},
      {R"({"overrides": []})", {"overrides: unknown object key"}},
      {R"({"children": [{"name": "A", "colour": 1, "overrides": []}]})",
       {"children[0].colour: unknown object key", "children[0].overrides: unknown object key"}},
      {R"({"children": [{"template": "Engine/Yard", "position": [0, 1, 0]}]})", {}},
      {R"({"children": [{"template": "Engine/Yard", "colour": 1}]})",
       {"children[0].colour: unknown key of a nested template"}},
  };
  for (const Case& c : cases) {
    // These templates come from text and not from a file, so their problems begin with the place
    // in the JSON and carry no file name.
    eng::Template t;
    t.SetRoot(eng::Json::parse(c.json));
    // A key that does not belong is reported but does not stop the build, so the bad cases give an
    // object too.
    EXPECT_NE(eng::Instantiate(t), nullptr) << c.json;
    EXPECT_EQ(eng::Resources::TakeProblems(), c.problems) << c.json;
  }
}

// Hostile content in a folder of its own beside the fixtures' project: each file is refused or
// built within bounds, with its problem named.
class HostileContentTest : public ContentLoaderTest {
 protected:
  void SetUp() override {
    ContentLoaderTest::SetUp();
    // The engine is already running on the fixtures here; this folder counts only after a restart
    // on it. The project file is copied so that the restart finds one.
    folder_ = DataFolder() / "content";
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(FixtureContent() / "Project.json", folder_ / "Project.json");
  }
  // Takes a content path without its extension, such as Inner/Real. The folders are made first,
  // because opening a stream does not create them. An existing file is overwritten.
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = folder_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // The problems of instantiating `path`, after the restart that makes the written files seen.
  std::vector<std::string> Problems(const char* path) {
    Restart(folder_);
    // Drops whatever the restart itself reported, so that the result holds only what building the
    // path raised.
    eng::Resources::TakeProblems();
    Make(path);
    return eng::Resources::TakeProblems();
  }
  // Wraps inner in objects with one child each, from the inside out: two levels give L holding L
  // holding inner, and zero levels give inner unchanged.
  static std::string Nested(int levels, const std::string& inner) {
    std::string text = inner;
    for (int i = 0; i < levels; ++i)
      text = R"({"name": "L", "children": [)" + text + "]}";
    return text;
  }
  // Looks for a part of a message, so a test does not depend on the file and path around it.
  static bool Has(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(part) != std::string::npos; });
  }

  std::filesystem::path folder_;
};

TEST_F(HostileContentTest, TemplatesThatReachThemselvesAreRefused) {
  // Twice reaches itself directly, A only by way of B. Unfolded without a stop, Twice would double
  // at each level.
  Write("Twice", R"({"name": "T", "children": [{"template": "Twice"}, {"template": "Twice"}]})");
  Write("A", R"({"name": "A", "children": [{"template": "B"}]})");
  Write("B", R"({"name": "B", "children": [{"name": "x"}, {"template": "A"}]})");
  for (const char* path : {"Twice", "A"}) {
    SCOPED_TRACE(path);
    const auto problems = Problems(path);
    EXPECT_TRUE(Has(problems, "contains itself")) << ::testing::PrintToString(problems);
    // The refusal must cut the branch off where the loop closes. Twice has two such children, so
    // two lines are the most to expect, not one for each level.
    EXPECT_LE(problems.size(), 2u);
  }
  // The same template twice side by side is no loop.
  Write("Pair", R"({"name": "P", "children": [{"template": "Engine/Crate"},
                                            {"template": "Engine/Crate"}]})");
  // Pair places Engine/Crate, which has to exist in the folder that the engine restarts on.
  std::filesystem::copy(FixtureContent() / "Engine", folder_ / "Engine");
  EXPECT_EQ(Problems("Pair"), std::vector<std::string>{});
}

TEST_F(HostileContentTest, BuildsAreBoundedInDepthAndSize) {
  // Each level places the next template twelve times: 12^5 objects if nothing stopped it.
  for (int level = 0; level < 5; ++level) {
    // Fan0 to Fan3 each refer twelve times to the next file, and Fan4 holds twelve plain leaves.
    // That makes 248832 leaves from five small files, far past the limit of 100000.
    std::string children;
    for (int i = 0; i < 12; ++i)
      children += std::string(i == 0 ? "" : ", ") +
                  (level == 4 ? R"({"name": "leaf"})"
                              : R"({"template": "Fan)" + std::to_string(level + 1) + "\"}");
    Write("Fan" + std::to_string(level), R"({"name": "F", "children": [)" + children + "]}");
  }
  const auto wide = Problems("Fan0");
  EXPECT_TRUE(Has(wide, "more than 100000 objects")) << ::testing::PrintToString(wide);
  // The limit is reported once, not again for each object that no longer fits.
  EXPECT_EQ(wide.size(), 1u);

  // Nesting that each file keeps within the JSON bound, but templates add up past the objects'.
  Write("Deep1", Nested(60, R"({"template": "Deep2"})"));
  Write("Deep2", Nested(60, R"({"name": "bottom"})"));
  const auto deep = Problems("Deep1");
  EXPECT_TRUE(Has(deep, "objects nest deeper than 100 levels")) << ::testing::PrintToString(deep);

  // Deeper than any file may nest: not read at all.
  Write("TooDeep", Nested(20000, "{}"));
  // The returned problems are not used: this refusal is looked for in the log.
  Problems("TooDeep");
  EXPECT_TRUE(log.Contains("nested deeper than 128 levels", eng::LogLevel::Error));
}

TEST_F(HostileContentTest, ChildIndexesAreDecimalAndBounded) {
  // 4294967296 is 2 to the 32nd, which would turn into 0 in a 32-bit index and wrongly link to the
  // first child. #1 counts the root's children from 0 and so means second.
  Write("Refs", R"({"name": "R", "children": [{"name": "first"}, {"name": "second",
                   "components": [{"type": "Spot", "target": {"ref": "#4294967296"}}]},
                   {"name": "third", "components": [{"type": "Spot", "target": {"ref": "#-1"}}]},
                   {"name": "fourth", "components": [{"type": "Spot", "target": {"ref": "#1"}}]}],
                   "overrides": []})");
  // The steps of Problems are written out here because the checks below need the built root as
  // well.
  Restart(folder_);
  eng::Resources::TakeProblems();
  eng::GameObject* root = Make("Refs");
  ASSERT_NE(root, nullptr);
  const auto problems = eng::Resources::TakeProblems();
  EXPECT_TRUE(Has(problems, "broken reference \"#4294967296\""))
      << ::testing::PrintToString(problems);
  EXPECT_TRUE(Has(problems, "broken reference \"#-1\""));
  // A broken reference leaves the field empty, while the object and its component are still built.
  EXPECT_FALSE(root->GetTransform()->Find("second")->GetGameObject()->GetComponent<Spot>()->target);
  EXPECT_EQ(
      root->GetTransform()->Find("fourth")->GetGameObject()->GetComponent<Spot>()->target.Get(),
      root->GetTransform()->Find("second")->GetGameObject()->GetComponent<Spot>());
}

TEST_F(HostileContentTest, ErrorLinesNameABadValueWithoutWritingItOut) {
  // A hundred nested lists stay under the file limit of 128, so the value gets as far as the layer
  // check.
  Write("Layer",
        R"({"name": "L", "layer": )" + std::string(100, '[') + std::string(100, ']') + "}");
  const auto problems = Problems("Layer");
  ASSERT_EQ(problems.size(), 1u);
  // The message gives the kind of value and not its text, so the line stays short however large
  // the value is.
  EXPECT_NE(problems[0].find("unknown layer a list"), std::string::npos) << problems[0];
}

TEST_F(HostileContentTest, LinksOutOfTheContentFolderAreRefused) {
  const std::filesystem::path outside = DataFolder() / "outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "Secret.json") << R"({"name": "Secret"})";
  // Links out of the folder are tried to a file and to a folder, both at the top and one level
  // down. Alias is also a link but stays inside, so it must still load.
  std::filesystem::create_symlink(outside / "Secret.json", folder_ / "Secret.json");
  std::filesystem::create_directory_symlink(outside, folder_ / "Away");
  Write("Real", R"({"name": "Real"})");
  std::filesystem::create_symlink(folder_ / "Real.json", folder_ / "Alias.json");
  // A folder found inside once still has its own files' links judged, and a link deeper down.
  Write("Inner/Real", R"({"name": "Real"})");
  std::filesystem::create_symlink(outside / "Secret.json", folder_ / "Inner" / "Secret.json");
  std::filesystem::create_directory_symlink(outside, folder_ / "Inner" / "Away");
  Restart(folder_);
  // Loaded before the links, so that Inner has already been found inside when the links below it
  // are judged.
  EXPECT_NE(eng::Resources::LoadJson("Inner/Real"), nullptr);
  for (const char* path : {"Secret", "Away/Secret", "Inner/Secret", "Inner/Away/Secret"}) {
    SCOPED_TRACE(path);
    // Without this, the error logged for an earlier path would satisfy the check for the next one.
    log.Clear();
    EXPECT_FALSE(eng::Resources::Exists(path));
    EXPECT_EQ(eng::Resources::LoadJson(path), nullptr);
    EXPECT_TRUE(log.Contains("leads out of the content folder", eng::LogLevel::Error));
  }
  EXPECT_NE(eng::Resources::LoadJson("Alias"), nullptr);
  EXPECT_TRUE(eng::Resources::Exists("Alias"));
}

// The cache holds a template's file once, shared with the template, and an unloaded asset leaves
// nothing behind: the next load reads the file again.
TEST_F(HostileContentTest, TheCacheSharesATemplatesFileAndForgetsWhatIsUnloaded) {
  Write("Crate", R"({"name": "Crate"})");
  Restart(folder_);
  // Counts are compared with those after the restart, as the engine may already hold assets and
  // objects of its own.
  const size_t cached = eng::Resources::CachedAssetCount();
  const size_t alive = eng::LiveObjectCount();
  const eng::Template* crate = eng::Resources::Load<eng::Template>("Crate");
  ASSERT_NE(crate, nullptr);
  // The same address: the template and LoadJson share one parsed document, so the cache grows by
  // one entry and not by two.
  EXPECT_EQ(&crate->Root(), eng::Resources::LoadJson("Crate"));
  EXPECT_EQ(eng::Resources::CachedAssetCount(), cached + 1);
  EXPECT_EQ(eng::LiveObjectCount(), alive + 1);

  // The file on disk changes, but a cached template keeps its old content until it is unloaded.
  Write("Crate", R"({"name": "Box"})");
  EXPECT_EQ(eng::Resources::Load<eng::Template>("Crate")->Root()["name"], "Crate");
  eng::Resources::Unload("Crate");
  EXPECT_EQ(eng::Resources::CachedAssetCount(), cached);
  EXPECT_EQ(eng::LiveObjectCount(), alive);
  // This time the JSON is read first and the template second. The order must not matter: both see
  // the new file, and together they again count as one cached asset.
  EXPECT_EQ((*eng::Resources::LoadJson("Crate"))["name"], "Box");
  EXPECT_EQ(eng::Resources::Load<eng::Template>("Crate")->Root()["name"], "Box");
  // Unloading a path that was not loaded changes nothing.
  eng::Resources::Unload("Nothing");
  EXPECT_EQ(eng::Resources::CachedAssetCount(), cached + 1);
}

// A second placement of a template builds what the first did, its references inside itself,
// also where the outer file adds children and components to a nested template's root.
TEST_F(ContentLoaderTest, ATemplatePlacedTwiceBuildsTheSameObjects) {
  eng::GameObject* first = Make("Engine/Yard");
  eng::GameObject* second = Make("Engine/Yard");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Comparing the saved JSON compares both trees in one step.
  EXPECT_EQ(eng::ContentLoader::Save(first), eng::ContentLoader::Save(second));
  // Compared by pointer, each yard's links must end inside that same yard; a link from the second
  // into the first would fail here.
  for (eng::GameObject* yard : {first, second}) {
    eng::Transform* stack = yard->GetTransform()->Find("Stack");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->ChildCount(), 2);
    EXPECT_EQ(stack->GetChild(1)->Name(), "Extra");
    auto* lid = stack->Find("Lid")->GetGameObject()->GetComponent<Spot>();
    EXPECT_EQ(yard->GetComponent<Spot>()->target.Get(), lid);
    EXPECT_EQ(lid->target.Get(), yard->GetComponent<Spot>());
  }
  // One full round for each placement. The inactive lid appears in neither.
  EXPECT_EQ(awakeOrder, (std::vector<std::string>{"Yard", "Stack", "Yard", "Stack"}));
  EXPECT_TRUE(eng::Resources::TakeProblems().empty());
}

TEST_F(ContentLoaderTest, CloneCopiesStateAndRemapsInternalReferences) {
  eng::GameObject* yard = Make("Engine/Yard");
  auto* outside = eng::GameObject::Create("Outside")->AddComponent<Spot>();
  auto* spot = yard->GetComponent<Spot>();
  // Changed after the build, so finding 33 in the copy shows that the clone takes the live state
  // and not the template's.
  spot->health = 33;
  auto* stackSpot = yard->GetTransform()->Find("Stack")->GetGameObject()->GetComponent<Spot>();
  // This replaces a link inside the tree with one to an object that is not being cloned.
  stackSpot->target = outside;

  eng::GameObject* copy = eng::Instantiate(yard);
  auto* copySpot = copy->GetComponent<Spot>();
  EXPECT_EQ(copySpot->health, 33);
  ASSERT_EQ(copySpot->steps.size(), 2u);
  auto* copyLid = copy->GetTransform()->Find("Stack/Lid")->GetGameObject()->GetComponent<Spot>();
  // The link must lead to the copy's own lid; the original's lid would mean it was copied without
  // remapping.
  EXPECT_EQ(copySpot->target.Get(), copyLid);
  auto* copyStack = copy->GetTransform()->Find("Stack")->GetGameObject()->GetComponent<Spot>();
  // There is no copy of the outside object, so the clone keeps pointing at the original.
  EXPECT_EQ(copyStack->target.Get(), outside);
  EXPECT_TRUE(eng::Resources::TakeProblems().empty());
}

TEST_F(ContentLoaderTest, AFieldCalledTypeIsReadAndWrittenBesideTheTypeName) {
  EXPECT_TRUE(eng::ContentLoader::Check("Engine/Kinds").empty());
  eng::GameObject* g = Make("Engine/Kinds");
  ASSERT_NE(g, nullptr);
  const auto kinds = g->GetComponents<Kind>();
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0]->type, 3);
  EXPECT_EQ(kinds[1]->type, 1);
  const auto& steps = g->GetComponent<Spot>()->steps;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(dynamic_cast<KindStep*>(steps[0].get())->type, 2);
  EXPECT_EQ(dynamic_cast<KindStep*>(steps[1].get())->type, 0);

  // Kind has a type key of its own, so its class name is saved under $type. Spot, at index 2 after
  // the two Kinds, has none and keeps the plain type key.
  const eng::Json saved = eng::ContentLoader::Save(g);
  const eng::Json& first = saved["components"][0];
  EXPECT_EQ(first["$type"], "Kind");
  EXPECT_EQ(first["type"], 3);
  EXPECT_EQ(saved["components"][2]["steps"][0]["$type"], "KindStep");
  EXPECT_EQ(saved["components"][2]["type"], "Spot");
}

TEST_F(ContentLoaderTest, ATypeWithItsOwnTypeFieldIsNamedUnderDollarTypeOnly) {
  eng::Template t;
  // Here type holds a class name, but for Kind and KindStep that key is their own number, so
  // neither can be read this way.
  t.SetRoot(eng::Json::parse(R"({"components": [{"type": "Kind"},
      {"type": "Spot", "steps": [{"type": "KindStep"}]}]})"));
  eng::Instantiate(t);
  const std::vector<std::string> problems = eng::Resources::TakeProblems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(
      problems[0],
      "components[0]: Kind has a field called \"type\", so its type name goes under \"$type\"");
  // rfind with position 0 finds the text only at the very start, so this checks how the message
  // begins.
  EXPECT_EQ(problems[1].rfind("components[1].steps[0]: KindStep has a field called", 0), 0u);
}

TEST_F(ContentLoaderTest, ContentHoldsOnlyWhatDiffersFromDefaults) {
  eng::GameObject* g = eng::GameObject::Create("Post");
  g->GetTransform()->SetLocalPosition({0, 2, 0});
  auto* spot = g->AddComponent<Spot>();
  spot->health = 50;
  // This step keeps its default speed and the next has 3, so one is saved as a bare type and the
  // other with its key.
  spot->steps.push_back(std::make_unique<MoveStep>());
  auto step = std::make_unique<MoveStep>();
  step->speed = 3;
  spot->steps.push_back(std::move(step));
  auto* ranged = g->AddComponent<Ranged>();
  ranged->range.max = 20;
  // The first band equals a new Range and is saved as {}. The second differs only in max and is
  // saved as {"max": 4}.
  ranged->bands = {Range{}, Range{0, 4}};
  // The child has the default name GameObject, so the saved child has no name key.
  eng::GameObject* child = eng::GameObject::Create("GameObject", g->GetTransform());
  child->AddComponent<Ranged>();

  const eng::Json saved = eng::ContentLoader::Save(g);
  EXPECT_EQ(saved, eng::Json::parse(R"({
      "name": "Post", "position": [0, 2, 0],
      "components": [
        {"type": "Spot", "health": 50, "steps": [{"type": "MoveStep"}, {"type": "MoveStep", "speed": 3}]},
        {"type": "Ranged", "range": {"max": 20}, "bands": [{}, {"max": 4}]}],
      "children": [{"components": [{"type": "Ranged"}]}]})"));

  // Read back onto new objects, the same state.
  eng::Template t;
  t.SetRoot(saved);
  eng::GameObject* copy = eng::Instantiate(t);
  EXPECT_TRUE(eng::Resources::TakeProblems().empty());
  EXPECT_EQ(copy->GetTransform()->LocalPosition(), eng::Vector3(0, 2, 0));
  auto* copyRanged = copy->GetComponent<Ranged>();
  // The 5 is not in the saved JSON; it comes from Ranged's own default.
  EXPECT_EQ(copyRanged->range.min, 5);
  EXPECT_EQ(copyRanged->range.max, 20);
  ASSERT_EQ(copyRanged->bands.size(), 2u);
  EXPECT_EQ(copyRanged->bands[1].max, 4);
  EXPECT_EQ(copy->GetComponent<Spot>()->health, 50);
  // Saving the copy must give the same JSON again, so nothing is lost or added on the way through.
  EXPECT_EQ(eng::ContentLoader::Save(copy), saved);

  // A record written on its own, as saved games and configuration are, keeps every key.
  EXPECT_EQ(eng::ToJson(ranged->range), eng::Json::parse(R"({"min": 5, "max": 20})"));
  EXPECT_EQ(eng::ToJson(Range{}), eng::Json::parse(R"({"min": 0, "max": 10})"));
}

TEST_F(ContentLoaderTest, ResourcePathsFromOutsideMustBePlainNames) {
  struct Case {
    const char* path;
    bool safe;
  };
  // The refused forms are a step up, an absolute path, an empty part, a backslash, an empty path,
  // a dot part and a drive letter.
  const Case cases[] = {{"Levels/World_1/Level_1_1", true},
                        {"Scenes/Gameplay", true},
                        {"../secret", false},
                        {"Levels/../../etc/passwd", false},
                        {"/etc/passwd", false},
                        {"Levels//Level", false},
                        {"Levels\\Level", false},
                        {"", false},
                        {"Levels/./Level", false},
                        {"C:/x", false}};
  for (const Case& c : cases)
    EXPECT_EQ(eng::Resources::IsSafePath(c.path), c.safe) << c.path;
  // Load makes the check itself, so a caller that did not ask IsSafePath still gets null and a
  // logged error.
  EXPECT_EQ(eng::Resources::Load<eng::Template>("../Project"), nullptr);
  EXPECT_TRUE(log.Contains("not a plain content path", eng::LogLevel::Error));
}

TEST_F(ContentLoaderTest, AssetOfTheWrongKindIsRefused) {
  // The wrong type is asked for first, so the refusal must not get in the way of the right load
  // after it.
  EXPECT_EQ(eng::Resources::Load<ClipAsset>("Engine/Gun"), nullptr);
  EXPECT_NE(eng::Resources::Load<GunAsset>("Engine/Gun"), nullptr);
}

}  // namespace

namespace {

TEST_F(ContentLoaderTest, CheckBuildsWithoutLifecycleCallsAndReportsProblems) {
  EXPECT_TRUE(eng::ContentLoader::Check("Engine/Yard").empty());
  // Check builds the objects to find problems, but Awake must not have run on them.
  EXPECT_TRUE(awakeOrder.empty());
  // The same eight problems that a real build of this file reports.
  EXPECT_EQ(eng::ContentLoader::Check("Engine/Broken").size(), 8u);
  // Check also accepts paths of single assets and scenes, not only of templates.
  EXPECT_TRUE(eng::ContentLoader::Check("Engine/Gun").empty());
  EXPECT_TRUE(eng::ContentLoader::Check("Scenes/Second").empty());
  // A frame is run before the search, so that work put off to the next frame would show. No object
  // that Check built may be left.
  StepFrames(1);
  EXPECT_EQ(eng::GameObject::Find("Yard"), nullptr);
}

// A type's content rules: the check reports each broken one with the file and the path, for the
// type and the types derived from it; what keeps the rule reads clean.
TEST_F(ContentLoaderTest, TheCheckReportsABrokenContentRule) {
  const std::vector<std::string> problems = eng::ContentLoader::Check("Engine/Guards");
  // Exactly two, so the other objects in the file pass. Each line is the file, the place counted
  // from 0, and the rule's own text.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0],
            "Engine/Guards: children[1].components[0]: an override health is at least 1");
  EXPECT_EQ(problems[1],
            "Engine/Guards: children[3].components[0]: an override health is at least 1");
}

}  // namespace

// Content finds a type by the name registered here; an unregistered component would be reported as
// an unknown component type. ClipAsset and Step are left out, as the tests only use them from
// code.
ENG_REGISTER(GunAsset)
ENG_REGISTER(WaitStep)
ENG_REGISTER(MoveStep)
ENG_REGISTER(Spot)
ENG_REGISTER(Kind)
ENG_REGISTER(KindStep)
ENG_REGISTER(Ranged)
ENG_REGISTER(Guard)
ENG_REGISTER(Captain)
