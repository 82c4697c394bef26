#include "engine/Lifecycle.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace eng {
namespace {

// Destroy calls that keep asking for more destroys (or objects) are cut off after this many rounds.
constexpr int kMaxDestroyRounds = 64;

enum ListId { kUpdateList, kFixedList, kLateList, kRenderList, kListCount };
constexpr uint32_t kListFlag[kListCount] = {kCallUpdate, kCallFixedUpdate, kCallLateUpdate,
                                            kCallBeforeRender};

// One per-frame call list. Removal leaves a hole so the order of the others is kept and an
// iteration in progress is not disturbed; holes are closed after the iteration.
struct CallList {
  std::vector<Component*> items;
  size_t holes = 0;
  int iterating = 0;
};

struct TimedDestroy {
  Ref<Object> object;
  double due;
};

struct State {
  std::vector<std::unique_ptr<GameObject>> objects;
  CallList lists[kListCount];
  std::vector<Ref<Component>> pendingStarts;
  std::vector<Ref<Object>> destroyQueue;
  std::vector<TimedDestroy> timedDestroys;
  // Lists of finished walks, kept with their room for the next ones.
  std::vector<std::vector<GameObject*>> spareWalks;
};

State& S() {
  static State state;
  return state;
}

void Preorder(GameObject* g, std::vector<GameObject*>& out) {
  out.push_back(g);
  for (Transform* child : g->GetTransform()->Children())
    Preorder(child->GetGameObject(), out);
}

// The objects under a root, parent first, as they are when the walk is made. A scene's teardown
// walks every object several times: the lists are reused rather than grown afresh each time.
// Walks nest (a destroy call that destroys), so each holds a list of its own.
class Walk {
 public:
  explicit Walk(GameObject* root) {
    auto& spare = S().spareWalks;
    if (!spare.empty()) {
      order_ = std::move(spare.back());
      spare.pop_back();
    }
    Preorder(root, order_);
  }
  ~Walk() {
    order_.clear();
    S().spareWalks.push_back(std::move(order_));
  }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  const std::vector<GameObject*>& Order() const { return order_; }

 private:
  std::vector<GameObject*> order_;
};

// Whether the rest of an object's creation sequence may go on.
bool MayContinue(const GameObject* g) {
  return g->ActiveInHierarchy() && !g->IsDestroyPending();
}

const bool kLifecycleReset = (ResetRegistry::Add(&Lifecycle::Reset), true);

}  // namespace

// Component bookkeeping lives behind these accessors so the lists stay private to this file.
void Lifecycle::AddToLists(Component* c) {
  const uint32_t flags = c->GetType().callbacks;
  for (int l = 0; l < kListCount; ++l) {
    if ((flags & kListFlag[l]) == 0 || c->listIndex_[l] >= 0) continue;
    CallList& list = S().lists[l];
    c->listIndex_[l] = static_cast<int>(list.items.size());
    list.items.push_back(c);
  }
}

void Lifecycle::RemoveFromLists(Component* c) {
  for (int l = 0; l < kListCount; ++l) {
    const int i = c->listIndex_[l];
    if (i < 0) continue;
    CallList& list = S().lists[l];
    assert(static_cast<size_t>(i) < list.items.size() && list.items[i] == c);
    list.items[i] = nullptr;
    ++list.holes;
    c->listIndex_[l] = -1;
  }
}

// Moving items down renumbers them, so each keeps its index true for RemoveFromLists.
void Lifecycle::CloseHoles(int l) {
  CallList& list = S().lists[l];
  if (list.holes == 0 || list.iterating > 0) return;
  size_t w = 0;
  for (Component* c : list.items) {
    if (c == nullptr) continue;
    c->listIndex_[l] = static_cast<int>(w);
    list.items[w++] = c;
  }
  list.items.resize(w);
  list.holes = 0;
}

GameObject* Lifecycle::NewObject(std::string name, Scene* scene, Transform* parent,
                                 size_t components, size_t children) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* g = owned.get();
  g->name_ = std::move(name);
  g->storeIndex_ = S().objects.size();
  S().objects.push_back(std::move(owned));
  auto transform = std::unique_ptr<Transform>(new Transform());
  transform->gameObject_ = g;
  transform->transform_ = transform.get();
  transform->type_ = &transform->GetType();
  g->transform_ = transform.get();
  if (children > 0) transform->children_.reserve(children);
  g->components_.reserve(1 + components);
  g->components_.push_back(std::move(transform));
  if (parent != nullptr) {
    g->scene_ = parent->GetGameObject()->scene_;
    parent->children_.push_back(g->transform_);
    g->transform_->parent_ = parent;
    g->activeInHierarchy_ = parent->GetGameObject()->activeInHierarchy_;
  } else {
    g->scene_ = scene != nullptr ? scene : SceneManager::ActiveScene();
    g->scene_->roots_.push_back(g);
    g->activeInHierarchy_ = true;
  }
  return g;
}

void Lifecycle::EnableCall(Component* c) {
  c->enableCalled_ = true;
  if (c->started_) {
    AddToLists(c);
  } else if (!c->startPending_) {
    c->startPending_ = true;
    S().pendingStarts.emplace_back(c);
  }
  c->OnEnable();
}

void Lifecycle::DisableCall(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  RemoveFromLists(c);
  c->OnDisable();
}

void Lifecycle::Activate(GameObject* root) {
  if (building_ > 0 || !root->ActiveInHierarchy()) return;
  const Walk walk(root);
  for (GameObject* g : walk.Order()) {
    if (!MayContinue(g)) continue;
    // Components added by these calls wake themselves; only the ones present now are ours.
    const size_t count = g->components_.size();
    for (size_t i = 0; i < count && i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyPending_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (!MayContinue(g)) break;
      }
      if (c->Enabled() && !c->enableCalled_ && !c->destroyPending_) {
        EnableCall(c);
        if (!MayContinue(g)) break;
      }
    }
  }
}

void Lifecycle::RefreshActive(GameObject* root) {
  const Walk walk(root);
  std::vector<GameObject*> turnedOff;
  bool anyOn = false;
  for (GameObject* g : walk.Order()) {
    const Transform* parent = g->transform_->parent_;
    const bool parentActive = parent == nullptr || parent->GetGameObject()->activeInHierarchy_;
    const bool now = parentActive && g->activeSelf_;
    if (now == g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = now;
    if (now) {
      anyOn = true;
    } else {
      turnedOff.push_back(g);
    }
  }
  for (GameObject* g : turnedOff)
    DisableCalls(g);
  if (anyOn) Activate(root);
}

void Lifecycle::DisableCalls(GameObject* g) {
  RoutineScheduler::StopOnObject(g);
  const size_t count = g->components_.size();
  for (size_t i = 0; i < count && i < g->components_.size(); ++i) {
    DisableCall(g->components_[i].get());
  }
}

void Lifecycle::SetComponentEnabled(Component* c, bool enabled) {
  if (!c->awoken_ || !c->gameObject_->activeInHierarchy_ || c->destroyPending_) return;
  if (enabled && !c->enableCalled_) {
    EnableCall(c);
  } else if (!enabled) {
    DisableCall(c);
  }
}

void Lifecycle::Destroy(Object* object, float delaySeconds) {
  if (object == nullptr) return;
  if (auto* t = dynamic_cast<Transform*>(object)) {
    Log::Error("a Transform cannot be destroyed on its own (object \"{}\"); destroy the object",
               t->Name());
    return;
  }
  if (delaySeconds > 0) {
    S().timedDestroys.push_back(
        TimedDestroy{Ref<Object>(object), Time::TimeSinceStart() + delaySeconds});
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    // Asking again is harmless: the queue skips what is gone. A pending child moved out from
    // under its destroyed parent asks again so that it still goes.
    const Walk walk(g);
    for (GameObject* o : walk.Order()) {
      o->destroyPending_ = true;
      for (auto& c : o->components_)
        c->destroyPending_ = true;
    }
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroyPending_) return;
    c->destroyPending_ = true;
  } else {
    return;
  }
  S().destroyQueue.emplace_back(object);
}

void Lifecycle::ProcessDestroys() {
  auto& timed = S().timedDestroys;
  for (size_t i = 0; i < timed.size();) {
    if (!timed[i].object) {
      timed.erase(timed.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (Time::TimeSinceStart() >= timed[i].due) {
      Object* o = timed[i].object.Get();
      timed.erase(timed.begin() + static_cast<std::ptrdiff_t>(i));
      Destroy(o, 0);
    } else {
      ++i;
    }
  }
  // OnDestroy may ask for more destroys; they are done in the same frame.
  for (int round = 0; round < kMaxDestroyRounds && !S().destroyQueue.empty(); ++round) {
    std::vector<Ref<Object>> queue;
    queue.swap(S().destroyQueue);
    for (const Ref<Object>& r : queue) {
      Object* o = r.Get();
      if (o == nullptr) continue;
      if (auto* g = dynamic_cast<GameObject*>(o)) {
        DestroyObjectNow(g);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(c);
      }
    }
  }
  for (int l = 0; l < kListCount; ++l)
    CloseHoles(l);
}

void Lifecycle::DestroyComponentNow(Component* c) {
  GameObject* g = c->gameObject_;
  if (g->destroyPending_) return;  // goes with its object
  DisableCall(c);
  if (auto* b = dynamic_cast<Behaviour*>(c)) RoutineScheduler::StopOwnedBy(b);
  if (c->awoken_) c->OnDestroy();
  RemoveFromLists(c);
  auto& comps = g->components_;
  comps.erase(std::remove_if(comps.begin(), comps.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
              comps.end());
}

void Lifecycle::DestroyObjectNow(GameObject* g) {
  const Walk walk(g);
  for (GameObject* o : walk.Order()) {
    if (!o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = false;
    DisableCalls(o);
  }
  // Their routines stopped as they went inactive (or before, when they already were), and an
  // inactive object cannot start one, so the destroy calls below need not look again.
  for (GameObject* o : walk.Order()) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
    }
  }
  Free(g);
}

void Lifecycle::Free(GameObject* g) {
  Transform* t = g->transform_;
  if (t->parent_ != nullptr) {
    t->parent_->RemoveChild(t);
    t->parent_ = nullptr;
  } else if (g->scene_ != nullptr) {
    auto& roots = g->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), g), roots.end());
  }
  const Walk walk(g);
  for (auto it = walk.Order().rbegin(); it != walk.Order().rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_)
      RemoveFromLists(c.get());
    o->transform_->children_.clear();
    auto& objects = S().objects;
    const size_t index = o->storeIndex_;
    std::swap(objects[index], objects.back());
    objects[index]->storeIndex_ = index;
    objects.pop_back();
  }
}

void Lifecycle::DestroyAll(Scene* scene) {
  const auto roots = [scene] {
    std::vector<Ref<GameObject>> out;
    for (const auto& o : S().objects) {
      if (o->transform_->parent_ == nullptr && (scene == nullptr || o->scene_ == scene)) {
        out.emplace_back(o.get());
      }
    }
    return out;
  };
  // Disable and destroy calls may make objects in the same scene (a death effect); they go too.
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    const std::vector<Ref<GameObject>> now = roots();
    if (now.empty()) return;
    for (const Ref<GameObject>& g : now)
      Destroy(g.Get(), 0);
    ProcessDestroys();
  }
  Log::Error("objects kept making objects while their scene was unloaded; the rest are dropped");
  for (const Ref<GameObject>& g : roots()) {
    const Walk walk(g.Get());
    for (GameObject* o : walk.Order())
      RoutineScheduler::StopOnObject(o);
    Free(g.Get());
  }
}

void Lifecycle::RunStarts() {
  auto& pending = S().pendingStarts;
  const size_t count = pending.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = pending[i].Get();
    if (c == nullptr) continue;
    c->startPending_ = false;
    if (!c->enableCalled_ || c->started_ || c->destroyPending_) continue;
    c->started_ = true;
    c->Start();
    if (c->enableCalled_ && !c->destroyPending_) AddToLists(c);
  }
  pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
}

namespace {

template <class Call>
void RunList(CallList& list, Call call) {
  ++list.iterating;
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list.items[i];
    if (c != nullptr) call(c);
  }
  --list.iterating;
}

}  // namespace

void Lifecycle::RunFixedUpdate() {
  RunList(S().lists[kFixedList], [](Component* c) { c->FixedUpdate(); });
  CloseHoles(kFixedList);
}
void Lifecycle::RunUpdate() {
  RunList(S().lists[kUpdateList], [](Component* c) { c->Update(); });
  CloseHoles(kUpdateList);
}
void Lifecycle::RunLateUpdate() {
  RunList(S().lists[kLateList], [](Component* c) { c->LateUpdate(); });
  CloseHoles(kLateList);
}
void Lifecycle::RunBeforeRender() {
  RunList(S().lists[kRenderList], [](Component* c) { c->OnBeforeRender(); });
  CloseHoles(kRenderList);
}

namespace {

std::vector<Ref<Component>> ActiveEnabledComponents() {
  std::vector<Ref<Component>> out;
  for (GameObject* g : GameObject::AllObjects(false)) {
    for (size_t i = 0; i < g->ComponentCount(); ++i) {
      Component* c = g->ComponentAt(i);
      if (c->Enabled() && c->IsAwake() && !c->IsDestroyPending()) out.emplace_back(c);
    }
  }
  return out;
}

}  // namespace

void Lifecycle::SendApplicationPause(bool paused) {
  for (const Ref<Component>& r : ActiveEnabledComponents()) {
    if (Component* c = r.Get()) c->OnApplicationPause(paused);
  }
}

void Lifecycle::SendApplicationQuit() {
  for (const Ref<Component>& r : ActiveEnabledComponents()) {
    if (Component* c = r.Get()) c->OnApplicationQuit();
  }
}

size_t Lifecycle::ObjectCount() {
  return S().objects.size();
}

void Lifecycle::Reset() {
  // Objects go without their calls: a reset starts a fresh process, it does not end the old one.
  State& s = S();
  s.pendingStarts.clear();
  s.destroyQueue.clear();
  s.timedDestroys.clear();
  for (CallList& list : s.lists)
    list = CallList{};
  for (auto& o : s.objects) {
    for (auto& c : o->components_) {
      for (int& i : c->listIndex_)
        i = -1;
    }
    o->transform_->children_.clear();
    o->transform_->parent_ = nullptr;
  }
  s.objects.clear();
  building_ = 0;
}

}  // namespace eng
