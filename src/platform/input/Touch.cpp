/*
 * Turns finger positions injected between frames into per-frame finger states and the interface's
 * pointer events. SetFinger and LiftFinger only edit the injected list; BeginFrame compares it
 * with the last frame's fingers to tell which went down, stayed or were lifted, and publishes the
 * new list before sending events. The over-interface flags and the event targets come from the
 * same hit test result.
 */
#include "input/Touch.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ResetRegistry.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "input/TouchThrough.h"
#include "ui/Graphic.h"
#include "ui/PointerDispatcher.h"
#include "ui/UIRaycaster.h"

namespace eng {
namespace {

const bool kTouchReset = (ResetRegistry::Add(&Touch::Reset), true);

// Walks from the hit object up to the root, so one enabled TouchThrough on an ancestor exempts
// everything below it; disabled ones are passed over.
bool CountsAsInterface(const GameObject& hit) {
  for (const Transform* t = hit.GetTransform(); t != nullptr; t = t->Parent()) {
    for (const TouchThrough* through : t->GetGameObject()->GetComponents<TouchThrough>()) {
      if (through->Enabled()) return false;
    }
  }
  return true;
}

// What the interface's hit test found under a point: the topmost element, and whether one that
// counts for touches is there.
struct TouchHit {
  Ref<GameObject> topmost;
  bool overInterface = false;
};

TouchHit TouchHitTest(const Vector2& screenPoint) {
  static std::vector<Graphic*> hits;
  UIRaycaster::RaycastAll(screenPoint, hits);
  TouchHit hit;
  if (!hits.empty()) hit.topmost = hits.front()->GetGameObject();
  // Looks at every hit, not just the topmost: a TouchThrough button in front of a plain panel
  // still gives true because of the panel.
  hit.overInterface = std::any_of(hits.begin(), hits.end(), [](const Graphic* g) {
    return CountsAsInterface(*g->GetGameObject());
  });
  return hit;
}

}  // namespace

// Fingers that are down vanish without an Up event, and the finger-down listeners are dropped too.
void Touch::Reset() {
  fingers_.clear();
  injected_.clear();
  onFingerDown.Clear();
}

std::vector<Finger> Touch::GetFingers(bool ignoreStartedOverGui, bool ignoreOverGui) {
  std::vector<Finger> out;
  for (const Finger& f : fingers_) {
    if (ignoreStartedOverGui && f.startedOverGui) continue;
    if (ignoreOverGui && f.isOverGui) continue;
    out.push_back(f);
  }
  return out;
}

const Finger* Touch::FindFinger(int index) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [index](const Finger& f) { return f.index == index; });
  return it == fingers_.end() ? nullptr : &*it;
}

float Touch::ScalingFactor() {
  // On a 750 x 1334 screen this is 1125 / 750 = 1.5, so a 10 pixel move scales to 15.
  return kReferenceShortSide / static_cast<float>(std::min(Screen::Width(), Screen::Height()));
}

bool Touch::IsOverInterface(const Vector2& screenPoint) {
  return TouchHitTest(screenPoint).overInterface;
}

void Touch::SetFinger(int index, const Vector2& position) {
  // Keeps one entry per index: several calls between two frames leave just the last position.
  for (Injected& i : injected_) {
    if (i.index == index) {
      i.position = position;
      return;
    }
  }
  injected_.push_back({index, position});
}

void Touch::LiftFinger(int index) {
  std::erase_if(injected_, [index](const Injected& i) { return i.index == index; });
}

void Touch::LiftAll() {
  injected_.clear();
}

void Touch::BeginFrame() {
  // One hit test per finger and frame, taken before any event of the frame runs: the
  // over-interface flags and the interface's events share it. The lists keep their storage from
  // frame to frame.
  static std::vector<std::pair<Finger, TouchHit>> lifted;
  static std::vector<Finger> next;
  static std::vector<TouchHit> hits;
  static std::vector<Finger> current;
  lifted.clear();
  next.clear();
  hits.clear();
  for (const Finger& f : fingers_) {
    const bool held = std::any_of(injected_.begin(), injected_.end(),
                                  [&](const Injected& i) { return i.index == f.index; });
    // A lifted finger has no injected position any more, so its last reported one is tested.
    if (!held) lifted.emplace_back(f, TouchHitTest(f.screenPosition));
  }

  for (const Injected& i : injected_) {
    // fingers_ still holds the previous frame until the swap below, so a match means the finger
    // stayed down.
    const Finger* old = FindFinger(i.index);
    Finger f;
    if (old != nullptr) {
      f = *old;
      f.lastScreenPosition = f.screenPosition;
      f.age += Time::UnscaledDeltaTime();
      f.down = false;
    } else {
      f.index = i.index;
      f.lastScreenPosition = f.startScreenPosition = i.position;
      f.down = true;
    }
    f.screenPosition = i.position;
    hits.push_back(TouchHitTest(i.position));
    f.isOverGui = hits.back().overInterface;
    // Decided at touch-down and then carried along by the copy of the old finger, while isOverGui
    // is taken anew each frame.
    if (f.down) f.startedOverGui = f.isOverGui;
    next.push_back(f);
  }
  fingers_.swap(next);

  // The interface sees the same frame the fingers report; listeners may change both, so copies.
  for (const auto& [f, hit] : lifted)
    PointerDispatcher::Up(f.index, f.screenPosition, hit.topmost.Get());
  current = fingers_;
  // hits[n] belongs to current[n], since the loop over injected_ pushed one of each per finger.
  for (size_t n = 0; n < current.size(); ++n) {
    const Finger& f = current[n];
    GameObject* hovered = hits[n].topmost.Get();
    if (f.down) {
      PointerDispatcher::Down(f.index, f.screenPosition, hovered);
    } else {
      PointerDispatcher::Move(f.index, f.screenPosition, hovered);
    }
  }
  for (const Finger& f : current) {
    if (f.down) onFingerDown.Raise(f);
  }
}

}  // namespace eng
