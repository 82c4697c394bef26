/*
 * Checks the order in which the engine calls a component's lifecycle methods, and how destroying,
 * deactivating, scaled time and component queries behave. Recorder components append each call as
 * text to one shared list. A test builds a small tree of objects, steps frames, then drains the
 * list with Take and compares it with the exact sequence expected. Since Take empties the list,
 * each comparison covers what happened since the one before, and a bare Take drops set-up calls
 * that do not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Lifecycle.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

// Shared by every Recorder of a test, so calls on different objects land in one list in the order
// they were made.
std::vector<std::string> calls;

// Records every lifecycle call as "<object>.<call>".
class Recorder : public eng::Behaviour {
  ENG_OBJECT(Recorder, eng::Behaviour)

 public:
  // Tells apart two recorders on the same object, which would otherwise both note the object's
  // name. Empty means the name is used.
  std::string label;
  bool deactivateInAwake = false;
  bool destroyInEnable = false;
  bool spawnInDestroy = false;  // leaves an object of its own behind, as a death effect does

  // The call is noted before SetActive runs, so whatever the deactivation triggers is listed after
  // it.
  void Awake() override {
    Note("Awake");
    if (deactivateInAwake) GetGameObject()->SetActive(false);
  }
  void OnEnable() override {
    Note("OnEnable");
    if (destroyInEnable) eng::Destroy(GetGameObject());
  }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override {
    Note("OnDestroy");
    // The new recorder keeps spawnInDestroy false, so its own destruction leaves nothing further
    // behind and the chain ends.
    if (spawnInDestroy) eng::GameObject::Create("Left")->AddComponent<Recorder>();
  }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* what) { calls.push_back((label.empty() ? Name() : label) + "." + what); }
};

// Overrides nothing per frame: it must never be called per frame.
class Quiet : public eng::Behaviour {
  ENG_OBJECT(Quiet, eng::Behaviour)
};

class LifecycleTest : public test::EngineTest {
 protected:
  // Cleared after the base set-up, so every test starts from an empty list.
  void SetUp() override {
    test::EngineTest::SetUp();
    calls.clear();
  }
  // Swapping hands over the recorded calls and leaves the shared list empty in one step.
  static std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddComponentWakesAndEnablesAtOnceAndStartsBeforeFirstUpdate) {
  auto* g = eng::GameObject::Create("A");
  g->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
  eng::Time::fixedDeltaTime = 1.0f;  // no fixed step in one frame
  StepFrames(2);
  // Start comes once, ahead of the first Update, and is not repeated in the second frame.
  EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDisabledComponentStillWakes) {
  auto* parent = eng::GameObject::Create("P");
  parent->SetActive(false);
  auto* child = eng::GameObject::Create("C", parent->GetTransform());
  auto* r = child->AddComponent<Recorder>();
  // A second recorder on the same object, disabled before it ever wakes: it must get Awake but no
  // OnEnable.
  auto* disabled = child->AddComponent<Recorder>();
  disabled->label = "D";
  disabled->SetEnabled(false);
  // The child is itself active, but its inactive parent holds back Awake for both components.
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"C.Awake", "C.OnEnable", "D.Awake"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"C.OnDisable"}));
  parent->SetActive(true);
  // Awake is not repeated on the second activation; only OnEnable is.
  EXPECT_EQ(Take(), (Calls{"C.OnEnable"}));
  (void)r;
}

TEST_F(LifecycleTest, DestroyIsDeferredIdempotentAndRunsDisableThenDestroyOnChildren) {
  auto* parent = eng::GameObject::Create("P");
  parent->AddComponent<Recorder>();
  auto* child = eng::GameObject::Create("C", parent->GetTransform());
  child->AddComponent<Recorder>();
  eng::Ref<eng::GameObject> parentRef(parent), childRef(child);
  Take();
  eng::Destroy(parent);
  // The second request must not add another round of OnDisable and OnDestroy.
  eng::Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the end of the frame
  eng::Time::fixedDeltaTime = 1.0f;
  StepFrames(1);
  const Calls got = Take();
  // Only the last four calls are compared, as the frame may record others before the destruction
  // at its end.
  const Calls tail(got.end() - 4, got.end());
  // The whole tree is disabled, parent first, before any part of it gets OnDestroy.
  EXPECT_EQ(tail, (Calls{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, ChildMovedOutFromUnderADestroyedParentStillGoes) {
  auto* parent = eng::GameObject::Create("P");
  auto* child = eng::GameObject::Create("C", parent->GetTransform());
  child->AddComponent<Recorder>();
  eng::Ref<eng::GameObject> childRef(child);
  Take();
  eng::Destroy(parent);
  // The child leaves the tree after the destroy request but before it is carried out, so the
  // request must already cover it.
  child->GetTransform()->SetParent(nullptr);
  eng::Time::fixedDeltaTime = 1.0f;
  StepFrames(1);
  // The list is exact: C gets no Start, Update or LateUpdate in the frame that destroys it.
  EXPECT_EQ(Take(), (Calls{"C.OnDisable", "C.OnDestroy"}));
  EXPECT_FALSE(childRef);
}

// A whole scene goes root by root, each root's tree disabled and then destroyed before the next
// root; what its destroy calls leave behind goes after.
TEST_F(LifecycleTest, DestroyingASceneGoesRootByRoot) {
  auto* a = eng::GameObject::Create("A");
  a->AddComponent<Recorder>();
  // Setting the flag after AddComponent is early enough, because only OnDestroy reads it.
  eng::GameObject::Create("A1", a->GetTransform())->AddComponent<Recorder>()->spawnInDestroy = true;
  auto* b = eng::GameObject::Create("B");
  b->AddComponent<Recorder>();
  auto* b1 = eng::GameObject::Create("B1", b->GetTransform());
  b1->AddComponent<Recorder>();
  eng::GameObject::Create("B2", b1->GetTransform())->AddComponent<Recorder>();
  // B1 and B2 were awake and enabled, so their OnDisable is noted here and dropped by Take. That
  // leaves them only OnDestroy in the list below.
  b1->SetActive(false);
  StepFrames(1);
  Take();
  eng::Lifecycle::DestroyAll(eng::SceneManager::ActiveScene());
  // Left appears while A1 is being destroyed and wakes at once, yet waits behind B, which was
  // already a root.
  EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A1.OnDisable", "A.OnDestroy", "A1.OnDestroy",
                           "Left.Awake", "Left.OnEnable", "B.OnDisable", "B.OnDestroy",
                           "B1.OnDestroy", "B2.OnDestroy", "Left.OnDisable", "Left.OnDestroy"}));
  EXPECT_EQ(eng::Lifecycle::ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
  auto* g = eng::GameObject::Create("A");
  eng::Ref<eng::GameObject> ref(g);
  eng::Destroy(g, 0.5f);
  // Set after the Destroy call, so the delay has to follow the scale as time passes. At 0.5 the
  // 0.5 s delay lasts 1 s: 0.9 s counts as 0.45 and leaves the object alive, 1.1 s counts as 0.55
  // and ends it.
  eng::Time::timeScale = 0.5f;
  StepSeconds(0.9);
  EXPECT_TRUE(ref);
  StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DeactivatingInAwakeStopsTheRestOfTheSequence) {
  auto* g = eng::GameObject::Create("A");
  // While the object is inactive both components can be added and configured before either wakes;
  // on an active one, Awake would run inside AddComponent.
  g->SetActive(false);
  auto* first = g->AddComponent<Recorder>();
  first->deactivateInAwake = true;
  auto* second = g->AddComponent<Recorder>();
  second->label = "B";
  g->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"A.Awake"}));
  EXPECT_FALSE(second->IsAwake());
}

TEST_F(LifecycleTest, DestroyingInEnableStopsTheRestAndSkipsDestroyOfUnwokenComponents) {
  auto* g = eng::GameObject::Create("A");
  g->SetActive(false);
  g->AddComponent<Recorder>()->destroyInEnable = true;
  g->AddComponent<Recorder>()->label = "B";
  g->SetActive(true);
  StepFrames(1);
  // B never woke, so it gets no OnDestroy. A was enabled, so it still gets the full pair.
  EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  auto* g = eng::GameObject::Create("A");
  g->AddComponent<Recorder>();
  eng::Time::fixedDeltaTime = 0.02f;
  StepSeconds(1.0);
  auto count = [](const Calls& c, const std::string& what) {
    return std::count(c.begin(), c.end(), what);
  };
  Calls got = Take();
  // One second holds 1 / 0.02 = 50 fixed steps, while StepSeconds runs 60 frames for it.
  EXPECT_EQ(count(got, "A.FixedUpdate"), 50);
  EXPECT_EQ(count(got, "A.Update"), 60);
  eng::Time::timeScale = 0;
  StepSeconds(1.0);
  got = Take();
  EXPECT_EQ(count(got, "A.FixedUpdate"), 0);
  // At scale zero frames go on and Update is still called, with a delta time of 0.
  EXPECT_EQ(count(got, "A.Update"), 60);
  EXPECT_EQ(eng::Time::DeltaTime(), 0.0f);
}

TEST_F(LifecycleTest, TinyFixedStepIsCappedPerFrame) {
  auto* g = eng::GameObject::Create("A");
  g->AddComponent<Recorder>();
  // A frame of 1/60 s would need about 1,667 steps of this length, so the count must stop at the
  // cap.
  eng::Time::fixedDeltaTime = 1e-5f;
  StepFrames(1);
  const Calls got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "A.FixedUpdate"),
            eng::Engine::kMaxFixedStepsPerFrame);
}

TEST_F(LifecycleTest, ComponentsMovedUpByAnEarlierDestroyLeaveTheListsWhenDestroyed) {
  std::vector<eng::GameObject*> objects;
  for (const char* name : {"A", "B", "C"}) {
    objects.push_back(eng::GameObject::Create(name));
    objects.back()->AddComponent<Recorder>();
  }
  StepFrames(1);
  eng::Destroy(objects[0]);
  StepFrames(1);
  // C's place in the call lists changed when A left, so its removal must use the new place and not
  // the one it was added at.
  eng::Destroy(objects[2]);
  StepFrames(1);
  Take();
  StepFrames(1);
  // Only the survivor is called (the destroyed ones are freed: a stale entry would crash here).
  for (const std::string& call : Take())
    EXPECT_EQ(call.substr(0, 2), "B.");
}

TEST_F(LifecycleTest, ComponentsWithoutPerFrameOverridesAreNotInTheLists) {
  EXPECT_EQ(eng::TypeOf<Quiet>().callbacks, 0u);
  EXPECT_NE(eng::TypeOf<Recorder>().callbacks & eng::kCallUpdate, 0u);
}

TEST_F(LifecycleTest, ShutdownSendsPauseThenQuitToActiveComponents) {
  auto* g = eng::GameObject::Create("A");
  g->AddComponent<Recorder>();
  auto* off = eng::GameObject::Create("Off");
  off->AddComponent<Recorder>();
  off->SetActive(false);
  Take();
  eng::Engine::Shutdown();
  // Off was already disabled, so it gets neither Pause, Quit nor a second OnDisable, but it did
  // wake and so gets OnDestroy.
  EXPECT_EQ(Take(), (Calls{"A.Pause", "A.Quit", "A.OnDisable", "A.OnDestroy", "Off.OnDestroy"}));
}

TEST_F(LifecycleTest, QueriesFindInterfacesInHierarchyOrder) {
  auto* root = eng::GameObject::Create("R");
  auto* a = eng::GameObject::Create("A", root->GetTransform());
  auto* b = eng::GameObject::Create("B", root->GetTransform());
  auto* a1 = eng::GameObject::Create("A1", a->GetTransform());
  // B gets its recorder before A1 does, so finding A1's first below shows that the hierarchy
  // decides, not the order of adding.
  auto* rb = b->AddComponent<Recorder>();
  auto* ra1 = a1->AddComponent<Recorder>();
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra1);  // depth-first pre-order
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra1);
  EXPECT_EQ(root->GetComponentsInChildren<eng::Behaviour>(true).size(), 2u);
  EXPECT_EQ(a1->GetComponentInParent<Recorder>(), nullptr);  // inactive objects are skipped
  // The search begins at the object itself, so A1 finds its own recorder once inactive objects
  // count.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>(true), ra1);
  EXPECT_EQ(eng::GameObject::FindObjectOfType<Recorder>(), rb);
}

// A component asked for by its declared type or a base's is found through the reflected chain, by
// an interface through the C++ hierarchy: both answer as the hierarchy does.
struct ITagged {
  // The virtual destructor makes the type polymorphic, which a run-time cast from it or across to
  // it relies on.
  virtual ~ITagged() = default;
};
// ENG_OBJECT names only Quiet as the base, so ITagged is not part of the reflected chain.
class Tagged : public Quiet, public ITagged {
  ENG_OBJECT(Tagged, Quiet)
};
TEST_F(LifecycleTest, QueriesByTypeFollowTheHierarchy) {
  auto* g = eng::GameObject::Create("G");
  auto* recorder = g->AddComponent<Recorder>();
  auto* tagged = g->AddComponent<Tagged>();
  EXPECT_EQ(g->GetComponent<Quiet>(), tagged);
  EXPECT_EQ(g->GetComponent<const Tagged>(), tagged);
  EXPECT_EQ(g->GetComponent<ITagged>(), tagged);
  EXPECT_EQ(g->GetComponents<Recorder>(), (std::vector<Recorder*>{recorder}));
  EXPECT_EQ(g->GetComponents<eng::Behaviour>().size(), 2u);
  EXPECT_EQ(g->GetComponent<eng::Transform>(), g->GetTransform());
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<Quiet>(), (std::vector<Quiet*>{tagged}));
}

}  // namespace

// Stands outside the unnamed namespace, whose members are still visible here by their plain names.
ENG_REGISTER(Recorder)
