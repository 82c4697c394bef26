/*
 * Moves a header among its siblings, with one remembered place to return to.
 */
#include "core/ui/UIHeader.h"

#include "engine/Transform.h"

ENG_REGISTER(UIHeader)

void UIHeader::BringTo(int index) {
  // Read before the move, or the new place would be remembered.
  lastSiblingIndex = GetTransform()->GetSiblingIndex();
  BringToNoRestore(index);
}

void UIHeader::BringBackToLastSiblingIndex() {
  if (lastSiblingIndex >= 0) GetTransform()->SetSiblingIndex(lastSiblingIndex);
}

void UIHeader::BringToNoRestore(int index) {
  GetTransform()->SetSiblingIndex(index);
}
