#include "input/Touch.h"

#include <algorithm>

#include "engine/GameObject.h"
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

bool CountsAsInterface(const GameObject& hit) {
  for (const Transform* t = hit.GetTransform(); t != nullptr; t = t->Parent()) {
    for (const TouchThrough* through : t->GetGameObject()->GetComponents<TouchThrough>()) {
      if (through->Enabled()) return false;
    }
  }
  return true;
}

}  // namespace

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
  return kReferenceShortSide / static_cast<float>(std::min(Screen::Width(), Screen::Height()));
}

bool Touch::IsOverInterface(const Vector2& screenPoint) {
  static std::vector<Graphic*> hits;
  UIRaycaster::RaycastAll(screenPoint, hits);
  return std::any_of(hits.begin(), hits.end(),
                     [](const Graphic* g) { return CountsAsInterface(*g->GetGameObject()); });
}

void Touch::SetFinger(int index, const Vector2& position) {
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
  std::vector<Finger> lifted;
  for (const Finger& f : fingers_) {
    const bool held = std::any_of(injected_.begin(), injected_.end(),
                                  [&](const Injected& i) { return i.index == f.index; });
    if (!held) lifted.push_back(f);
  }

  std::vector<Finger> next;
  for (const Injected& i : injected_) {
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
    f.isOverGui = IsOverInterface(i.position);
    if (f.down) f.startedOverGui = f.isOverGui;
    next.push_back(f);
  }
  fingers_ = std::move(next);

  // The interface sees the same frame the fingers report; listeners may change both, so copies.
  for (const Finger& f : lifted)
    PointerDispatcher::Up(f.index, f.screenPosition);
  const std::vector<Finger> current = fingers_;
  for (const Finger& f : current) {
    if (f.down) {
      PointerDispatcher::Down(f.index, f.screenPosition);
    } else {
      PointerDispatcher::Move(f.index, f.screenPosition);
    }
  }
  for (const Finger& f : current) {
    if (f.down) onFingerDown.Raise(f);
  }
}

}  // namespace eng
