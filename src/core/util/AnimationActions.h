#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Serializer.h"
#include "ui/WiredEvent.h"

namespace eng {

// An event slot of a list: its wired calls, or null for a slot left empty.
template <>
struct Serializer<std::unique_ptr<WiredEvent<>>> {
  static bool Read(std::unique_ptr<WiredEvent<>>& v, const Json& j, ReadContext& ctx) {
    if (json::IsNull(j)) {
      v.reset();
      return true;
    }
    auto event = std::make_unique<WiredEvent<>>();
    if (!Serializer<WiredEvent<>>::Read(*event, j, ctx)) return false;
    v = std::move(event);
    return true;
  }
  static void Write(const std::unique_ptr<WiredEvent<>>& v, Json& j, WriteContext& ctx) {
    if (v) {
      Serializer<WiredEvent<>>::Write(*v, j, ctx);
    } else {
      json::SetNull(j);
    }
  }
};

}  // namespace eng

// Runs actions wired in the scene at moments of an animation: the animation event
// CallEvent(i) invokes the events of entry i in order.
//   {"type": "AnimationActions", "actions": [{"events": [[{"target": {"ref": "Door"},
//     "component": "Door", "method": "Open"}], null]}]}
class AnimationActions : public eng::Behaviour {
  ENG_OBJECT(AnimationActions, eng::Behaviour)

 public:
  struct Actions {
    // Null slots are not set and are passed over.
    std::vector<std::unique_ptr<eng::WiredEvent<>>> events;

    static void Reflect(eng::TypeBuilder<Actions>& t) { t.Field("events", &Actions::events); }
  };

  std::vector<Actions> actions;

  // Invokes every set event of entry i; an index outside the list does nothing.
  void CallEvent(int i);

  static void Reflect(eng::TypeBuilder<AnimationActions>& t) {
    t.Field("actions", &AnimationActions::actions)
        .Method("CallEvent", &AnimationActions::CallEvent);
  }
};
