/*
 * Draws the current world as a picture, a title and a row of elements made from one template.
 * SetData reads the world type, its slot list and the saved index, clears the old row, then places
 * an element per slot and switches its children on or off by comparing the slot with that index.
 * The slot just before the index also gets two delayed tweens. Children are found by position
 * alone, so the template's child order has to match the Marker enum.
 */
#include "meta/UIWorldProgress.h"

#include <string>
#include <vector>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/util/TransformExtensions.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "tween/TransformTweens.h"
#include "ui/RectTransform.h"
#include "world/WorldInfo.h"

ENG_REGISTER(UIWorldProgress)

using namespace eng;

namespace {

// With 1 s of delay and 0.2 s per loop, the pulse is at its height at 1.2 s, which is when the
// special mark starts to grow.
constexpr float kPulseDelay = 1;
constexpr float kPulseSeconds = 0.2f;
const Vector3 kPulseScale{1, 2, 1};
constexpr float kMarkDelay = 1.2f;
constexpr float kMarkSeconds = 0.2f;

// Null for a world without a title here; SetData then leaves the label's text as it was.
const char* WorldTitle(WorldInfo::Type type) {
  switch (type) {
    case WorldInfo::Type::Bakery:
      return "BARRY'S BAKERY";
    case WorldInfo::Type::Gas_Station:
      return "FREDDY'S OIL";
    case WorldInfo::Type::Port:
      return "VINNIE'S DOCK";
    default:
      return nullptr;
  }
}

// The element's child at `index`, or null when the template has fewer children.
Transform* Child(const GameObject& element, int index) {
  const Transform* at = element.GetTransform();
  return index < at->ChildCount() ? at->GetChild(index) : nullptr;
}

// A child the template does not have is skipped, so a shorter template loses those marks without
// failing.
void SetMarker(const GameObject& element, int index, bool shown) {
  if (Transform* child = Child(element, index)) child->GetGameObject()->SetActive(shown);
}

}  // namespace

void UIWorldProgress::SetData() {
  const WorldInfo::Type world = Var::GetWorldType();
  const std::vector<Level::Type>& slots = WorldInfo::GetCurrentWorldStructure().structure;
  if (Image* picture = icon.Get()) {
    if (const GameResources* resources = The::Resources.Get()) {
      AssetRef<Sprite> sprite;
      if (resources->spriteMap.TryGetValue(world, sprite)) picture->SetSprite(sprite.Get());
    }
  }
  if (Text* title = name.Get()) {
    if (const char* text = WorldTitle(world)) title->SetText(text);
  }
  Transform* strip = list.Get();
  const Template* made = element.Get();
  if (strip == nullptr || made == nullptr) return;
  // Without this, a second call would add its row to the one already there.
  TransformExtensions::DestroyAllChildrenImmediate(strip);
  const int next = Var::save->world.current_world_index;
  for (size_t i = 0; i < slots.size(); ++i) {
    const int slot = static_cast<int>(i);
    const Level::Type type = slots[i];
    GameObject* item = Instantiate(*made, strip, false);
    // The strip is centred, one element's width apart.
    if (RectTransform* rect = item->GetComponent<RectTransform>()) {
      // Five slots of width 100 stand at -200, -100, 0, 100 and 200; four stand at -150, -50, 50
      // and 150. Dividing as float keeps the half step of an even count.
      const float width = rect->SizeDelta().x;
      rect->SetAnchoredPosition(Vector2(
          (static_cast<float>(slot) - static_cast<float>(slots.size() - 1) / 2) * width, 0));
    }
    // With a saved index of 2 in five slots, 0 and 1 are played, 2 to 4 are ahead, and slot 1 gets
    // the tweens. With an index of 0 no slot matches -1, so nothing pulses.
    const bool ahead = slot >= next;
    SetMarker(*item, Ahead, ahead);
    SetMarker(*item, Played, !ahead);
    SetMarker(*item, Boss, ahead && type == Level::Type::Boss);
    SetMarker(*item, Automatic, ahead && type == Level::Type::Automatic);
    SetMarker(*item, Explosive, ahead && type == Level::Type::Explosive);
    SetMarker(*item, Special, !ahead && type != Level::Type::Normal);
    if (slot != next - 1) continue;
    if (Transform* played = Child(*item, Played)) {
      // The second yoyo loop brings the mark back to the scale it started from.
      TransformTweens::Scale(*played, kPulseScale, kPulseSeconds)
          .SetDelay(kPulseDelay)
          .SetLoops(2, LoopType::Yoyo)
          .SetTarget(played);
    }
    if (Transform* special = Child(*item, Special)) {
      // Zero at once, so that the mark stays out of sight during the delay and then grows from
      // nothing. On a normal slot this child is inactive and the tween shows nothing.
      special->SetLocalScale(Vector3(0, 0, 0));
      TransformTweens::Scale(*special, 1, kMarkSeconds)
          .SetDelay(kMarkDelay)
          .SetEase(Ease::OutBack)
          .SetTarget(special);
    }
  }
}
