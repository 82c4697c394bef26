/*
 * Keeps one list of entries, each owning a suspended coroutine, and in ResumeAll resumes those
 * whose wait is over. Removal takes two steps: Kill marks an entry dead and destroys its
 * coroutine, and Compact erases dead entries once no resume is under way. Routines can therefore
 * start others, or stop themselves, while they run.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"

namespace eng {
namespace {

struct Entry {
  uint64_t id;
  Ref<Behaviour> owner;
  // Plain address for StopOwnedBy to compare; owner is what tells whether the behaviour still
  // lives.
  const Behaviour* ownerPtr;
  Routine::Handle handle;
  uint64_t parent;  // the routine that awaits this one, 0 for none
  bool dead;
  bool running;  // inside resume(): its frame must not be destroyed until it suspends
};

struct SchedulerState {
  std::vector<Entry> entries;
  uint64_t nextId = 1;
  // A depth, not a flag, because a running routine can start another, which nests one resume in
  // the other.
  int resuming = 0;
};

SchedulerState& TheScheduler() {
  static SchedulerState state;
  return state;
}

Entry* Find(uint64_t id) {
  for (Entry& e : TheScheduler().entries) {
    if (e.id == id && !e.dead) return &e;
  }
  return nullptr;
}

void Kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  // Only marked for now; Resume destroys the coroutine once it has suspended.
  if (e.running) return;
  if (e.handle) e.handle.destroy();
  e.handle = {};
}

// Unlike Find, also returns dead entries, which Resume needs when a routine was stopped while it
// ran.
Entry* FindAny(uint64_t id) {
  for (Entry& e : TheScheduler().entries) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

void Compact() {
  // Resume must find its entry again, and ResumeAll walks by index, so nothing may shift
  // meanwhile.
  if (TheScheduler().resuming > 0) return;
  auto& v = TheScheduler().entries;
  v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return e.dead; }), v.end());
}

bool Ready(const RoutineWait& w) {
  if (Time::FrameCount() <= w.frame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Scaled:
      return Time::TimeSinceStart() >= w.until;
    case RoutineWait::Kind::Unscaled:
      return Time::UnscaledTimeSinceStart() >= w.until;
    case RoutineWait::Kind::Until:
      return !w.condition || w.condition();
    case RoutineWait::Kind::Async:
      return !w.operation || w.operation->IsDone();
    case RoutineWait::Kind::Child:
      // A child's entry comes after its parent's. If the child ends during ResumeAll in frame 20,
      // the parent has already been passed and resumes in frame 21.
      return Find(w.child) == nullptr;
  }
  return true;
}

// Resumes one routine; returns true when it has finished.
bool Resume(uint64_t id) {
  Entry* e = Find(id);
  if (e == nullptr) return true;
  Routine::Handle h = e->handle;
  e->running = true;
  ++TheScheduler().resuming;
  h.resume();
  --TheScheduler().resuming;
  e = FindAny(id);  // the list may have grown meanwhile
  e->running = false;
  if (e->dead || h.done()) {
    // Kill returns early for a dead entry, so the mark is lifted to let it destroy the coroutine
    // now.
    e->dead = false;
    Kill(*e);
    return true;
  }
  return false;
}

const bool kRoutineSchedulerReset = (ResetRegistry::Add(&RoutineScheduler::Reset), true);

}  // namespace

uint64_t RoutineScheduler::Start(Behaviour* owner, Routine::Handle handle, uint64_t parent) {
  if (!handle) return 0;
  if (owner == nullptr || owner->IsDestroyPending() ||
      !owner->GetGameObject()->ActiveInHierarchy()) {
    // Start owns the handle from the call on, so a refused routine is destroyed here.
    handle.destroy();
    return 0;
  }
  const uint64_t id = TheScheduler().nextId++;
  // Set before the first resume, because awaiting a child reads both from the promise.
  handle.promise().id = id;
  handle.promise().owner = owner;
  TheScheduler().entries.push_back(
      Entry{id, Ref<Behaviour>(owner), owner, handle, parent, false, false});
  const bool finished = Resume(id);
  Compact();
  return finished ? 0 : id;
}

void RoutineScheduler::Stop(uint64_t id) {
  // A parent that waits on the stopped routine simply resumes: its child is gone.
  if (Entry* e = Find(id)) Kill(*e);
  Compact();
}

void RoutineScheduler::StopOwnedBy(const Behaviour* owner) {
  for (Entry& e : TheScheduler().entries) {
    if (e.ownerPtr == owner) Kill(e);
  }
  Compact();
}

void RoutineScheduler::StopOnObject(const GameObject* object) {
  for (Entry& e : TheScheduler().entries) {
    if (!e.dead && e.ownerPtr->GetGameObject() == object) Kill(e);
  }
  Compact();
}

void RoutineScheduler::ResumeAll() {
  // Routines started during this phase wait for a later frame, so only the current ones count.
  const size_t count = TheScheduler().entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = TheScheduler().entries[i];
    if (e.dead) continue;
    if (!e.owner) {
      Kill(e);
      continue;
    }
    if (!Ready(e.handle.promise().wait)) continue;
    // The list may be reallocated in here, so e is not used afterwards.
    Resume(e.id);
  }
  Compact();
}

bool RoutineScheduler::IsRunning(uint64_t id) {
  return Find(id) != nullptr;
}

size_t RoutineScheduler::Count() {
  size_t n = 0;
  for (const Entry& e : TheScheduler().entries)
    n += e.dead ? 0 : 1;
  return n;
}

// nextId keeps counting, so ids handed out earlier do not match new routines.
void RoutineScheduler::Reset() {
  for (Entry& e : TheScheduler().entries)
    Kill(e);
  TheScheduler().entries.clear();
}

}  // namespace eng
