/*
 * Keeps one record per pressed pointer and turns its positions into handler calls. Down resolves
 * and stores the objects for the press, click and drag; Move updates the record and may start a
 * drag; Up runs Move, removes the record and sends the closing events. Handlers may call back into
 * the dispatcher, so the records are brought up to date before the calls, and events carry copies.
 */
#include "ui/PointerDispatcher.h"

#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ResetRegistry.h"
#include "ui/Graphic.h"
#include "ui/IBeginDragHandler.h"
#include "ui/IDragHandler.h"
#include "ui/IEndDragHandler.h"
#include "ui/IPointerClickHandler.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"
#include "ui/PointerEventData.h"
#include "ui/UIRaycaster.h"

namespace eng {
namespace {

// Registers Reset during static initialisation; the comma expression only gives the constant a
// value.
const bool kPointerDispatcherReset = (ResetRegistry::Add(&PointerDispatcher::Reset), true);

struct Pointer {
  PointerEventData data;
  // Gets OnPointerUp; emptied when another object's drag takes over, so the up is not sent twice.
  Ref<GameObject> pressed;
  Ref<GameObject> clickable;
  Ref<GameObject> drag;
  bool eligibleForClick = false;
};

// An entry exists only while its pointer is down, which is what IsDown tests.
std::map<int, Pointer>& Pointers() {
  static std::map<int, Pointer> pointers;
  return pointers;
}

template <class Handler>
bool Handles(const GameObject& g) {
  for (size_t i = 0; i < g.ComponentCount(); ++i) {
    const Component* c = g.ComponentAt(i);
    if (!c->IsDestroyPending() && c->IsActiveAndEnabled() && dynamic_cast<const Handler*>(c))
      return true;
  }
  return false;
}

// The nearest object from `from` upwards with an enabled handler of this kind.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
  for (Transform* t = from == nullptr ? nullptr : from->GetTransform(); t != nullptr;
       t = t->Parent()) {
    if (Handles<Handler>(*t->GetGameObject())) return t->GetGameObject();
  }
  return nullptr;
}

// Calls every enabled handler of this kind on `target`. They are gathered first: a handler may
// add, remove or destroy components.
template <class Handler>
void Send(GameObject* target, void (Handler::*call)(const PointerEventData&),
          const PointerEventData& data) {
  if (target == nullptr) return;
  std::vector<Ref<Component>> handlers;
  for (size_t i = 0; i < target->ComponentCount(); ++i) {
    Component* c = target->ComponentAt(i);
    if (dynamic_cast<Handler*>(c) != nullptr) handlers.emplace_back(c);
  }
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.Get();
    // An earlier handler may have destroyed or disabled this one since the gathering; one added
    // meanwhile is not called.
    if (c == nullptr || c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
    (dynamic_cast<Handler*>(c)->*call)(data);
  }
}

GameObject* Hovered(const Vector2& position) {
  Graphic* hit = UIRaycaster::Raycast(position);
  return hit == nullptr ? nullptr : hit->GetGameObject();
}

}  // namespace

void PointerDispatcher::Reset() {
  Pointers().clear();
  // Repeats the initial value in the header; change both together.
  dragThreshold = 10;
}

bool PointerDispatcher::IsDown(int pointerId) {
  return Pointers().contains(pointerId);
}

void PointerDispatcher::Down(int pointerId, const Vector2& position) {
  Down(pointerId, position, Hovered(position));
}

void PointerDispatcher::Move(int pointerId, const Vector2& position) {
  Move(pointerId, position, Hovered(position));
}

void PointerDispatcher::Up(int pointerId, const Vector2& position) {
  Up(pointerId, position, Hovered(position));
}

void PointerDispatcher::Down(int pointerId, const Vector2& position, GameObject* hovered) {
  // A second down without an up ends the first press in full, with its up, click and end of drag
  // where due.
  if (IsDown(pointerId)) Up(pointerId, position, hovered);
  Pointer p;
  p.data.pointerId = pointerId;
  p.data.position = position;
  p.data.pressPosition = position;
  p.data.hovered = hovered;
  GameObject* down = FindHandler<IPointerDownHandler>(p.data.hovered);
  GameObject* clickable = FindHandler<IPointerClickHandler>(p.data.hovered);
  // Without the fallback, a click-only object that also handles drags would count as another
  // object when its own drag starts, and lose its click.
  p.pressed.Reset(down != nullptr ? down : clickable);
  p.clickable.Reset(clickable);
  p.drag.Reset(FindHandler<IDragHandler>(p.data.hovered));
  p.eligibleForClick = true;
  const PointerEventData data = p.data;
  // Stored before the handlers run, so that they find the pointer down and may end it.
  Pointers()[pointerId] = p;
  Send(down, &IPointerDownHandler::OnPointerDown, data);
}

void PointerDispatcher::Move(int pointerId, const Vector2& position, GameObject* hovered) {
  auto it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;
  Pointer& p = it->second;
  p.data.delta = position - p.data.position;
  p.data.position = position;
  p.data.hovered = hovered;
  GameObject* drag = p.drag.Get();
  // Lengths are compared squared: with threshold 10, a move of (6, 8) gives 100 >= 100 and starts
  // the drag.
  const bool startsDrag =
      drag != nullptr && !p.data.dragging &&
      (position - p.data.pressPosition).SqrMagnitude() >= dragThreshold * dragThreshold;
  GameObject* cancelled = nullptr;
  if (startsDrag) {
    p.data.dragging = true;
    // Another object's drag takes the pointer over: the pressed object lets go, no click.
    if (p.pressed.Get() != drag) {
      cancelled = p.pressed.Get();
      p.pressed.Reset();
      p.eligibleForClick = false;
    }
  }
  const PointerEventData data = p.data;
  // Up runs Move even at an unchanged position; a zero delta then gives no OnDrag.
  const bool moved = data.delta != Vector2::zero();
  // The entry may go away while handlers run: everything below works on copies.
  Send(cancelled, &IPointerUpHandler::OnPointerUp, data);
  if (startsDrag) Send(drag, &IBeginDragHandler::OnBeginDrag, data);
  if (data.dragging && moved) Send(drag, &IDragHandler::OnDrag, data);
}

void PointerDispatcher::Up(int pointerId, const Vector2& position, GameObject* hovered) {
  Move(pointerId, position, hovered);
  // Looked up afresh, since handlers called by Move may have removed the entry.
  auto it = Pointers().find(pointerId);
  if (it == Pointers().end()) return;
  const Pointer p = it->second;
  // Removed before the calls, so that a new press with this id, started by a handler, is not
  // erased afterwards.
  Pointers().erase(it);
  GameObject* clickable = p.clickable.Get();
  Send(p.pressed.Get(), &IPointerUpHandler::OnPointerUp, p.data);
  // Both ends are resolved to a click handler, so pressing a button's label and releasing on its
  // icon still clicks the button.
  if (p.eligibleForClick && clickable != nullptr &&
      FindHandler<IPointerClickHandler>(p.data.hovered) == clickable) {
    Send(clickable, &IPointerClickHandler::OnPointerClick, p.data);
  }
  if (p.data.dragging) Send(p.drag.Get(), &IEndDragHandler::OnEndDrag, p.data);
}

}  // namespace eng
