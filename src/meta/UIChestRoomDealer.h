#pragma once

#include "engine/Behaviour.h"
#include "ui/WiredEvent.h"

// The dealer of a chest room: its animation calls OnFindKeys and OnFindPointer at the moments it
// finds the keys and points at the cases, and the scene wires what those moments do.
class UIChestRoomDealer : public eng::Behaviour {
  ENG_OBJECT(UIChestRoomDealer, eng::Behaviour)

 public:
  eng::WiredEvent<> FindKeys;
  eng::WiredEvent<> FindPointer;

  void OnFindKeys() { FindKeys.Invoke(); }
  void OnFindPointer() { FindPointer.Invoke(); }

  static void Reflect(eng::TypeBuilder<UIChestRoomDealer>& t) {
    t.Field("FindKeys", &UIChestRoomDealer::FindKeys)
        .Field("FindPointer", &UIChestRoomDealer::FindPointer)
        .Method("OnFindKeys", &UIChestRoomDealer::OnFindKeys)
        .Method("OnFindPointer", &UIChestRoomDealer::OnFindPointer);
  }
};
