#include "player/CrosshairEffect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/RectTransform.h"

ENG_REGISTER(CrosshairEffect)

namespace {

eng::RectTransform* FindRect(eng::Transform* t) {
  return t->GetGameObject()->GetComponent<eng::RectTransform>();
}

}  // namespace

eng::RectTransform* CrosshairEffect::RectOf(eng::Transform* t,
                                            const eng::Ref<eng::RectTransform>& known) {
  eng::RectTransform* rect = known.Get();
  if (rect != nullptr && rect->GetTransform() == t && !rect->IsDestroyPending()) return rect;
  return FindRect(t);
}

void CrosshairEffect::Awake() {
  _initialPositions.clear();
  _rects.clear();
  _rect = FindRect(GetTransform());
  for (eng::Transform* child : GetTransform()->Children()) {
    eng::RectTransform* rect = FindRect(child);
    const eng::Vector2 p = rect != nullptr ? rect->AnchoredPosition() : eng::Vector2();
    _initialPositions.emplace_back(p.x, p.y, 0.0f);
    _rects.emplace_back(rect);
  }
}

void CrosshairEffect::OnShoot() {
  _increase = std::min(maxIncrease, _increase + increasePerShot);
}

void CrosshairEffect::GameUpdate(float delta) {
  // Closed and already placed closed: the children rest where they started.
  if (_increase == 0 && _placedAtRest) return;
  _placedAtRest = _increase == 0;
  const std::vector<eng::Transform*>& children = GetTransform()->Children();
  // The children share one parent rectangle: this one's.
  const eng::RectTransform* own = RectOf(GetTransform(), _rect);
  const eng::Rect parentRect = own != nullptr ? own->GetRect() : eng::Rect();
  // Children added after creation have no resting place to spread from.
  const size_t count = std::min(children.size(), _initialPositions.size());
  // A child's up from the parent's turn and its own: the child just moved, and its whole world
  // placement would be worked out again only for this.
  const eng::Quaternion turn = GetTransform()->Rotation();
  for (size_t i = 0; i < count; ++i) {
    eng::RectTransform* rect = RectOf(children[i], _rects[i]);
    if (rect == nullptr) continue;
    const eng::Vector3 up = turn * children[i]->LocalRotation() * eng::Vector3::up();
    const eng::Vector3 p = _initialPositions[i] + up * _increase;
    rect->SetAnchoredPosition({p.x, p.y}, parentRect);
  }
  _increase = std::max(0.0f, _increase - delta * returnSpeed);
}
