#pragma once

#include <cstdint>

#include "core/ui/Headers.h"
#include "engine/Behaviour.h"

// A strip such as the currency bar that screens bring in front of themselves (a later sibling
// draws on top) and put back afterwards.
class UIHeader : public eng::Behaviour {
  ENG_OBJECT(UIHeader, eng::Behaviour)

 public:
  Headers type = Headers::Currency;
  // The sibling index BringTo left; -1 while none is remembered.
  int32_t lastSiblingIndex = -1;

  // Remembers the current sibling index, then moves to `index`.
  void BringTo(int index);
  // Back to the remembered index, which stays remembered; nothing when none is.
  void BringBackToLastSiblingIndex();
  void BringToNoRestore(int index);

  static void Reflect(eng::TypeBuilder<UIHeader>& t) {
    t.Field("type", &UIHeader::type)
        .Method("BringTo", &UIHeader::BringTo)
        .Method("BringBackToLastSiblingIndex", &UIHeader::BringBackToLastSiblingIndex)
        .Method("BringToNoRestore", &UIHeader::BringToNoRestore);
  }
};
