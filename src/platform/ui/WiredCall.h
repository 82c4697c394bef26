#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Ref.h"
#include "engine/Reflection.h"

namespace eng {

// The argument a wired call gives its method, as written in content (null for none). It is
// converted to the method's kind when the call is made: a whole number for int, a number for
// float, true/false for bool, a string for string and for an asset's resource path.
class WiredArgument {
 public:
  const Json& Value() const;
  void SetValue(const Json& value);

 private:
  std::shared_ptr<const Json> value_;
};

template <>
struct Serializer<WiredArgument> {
  static bool Read(WiredArgument& v, const Json& j, ReadContext& ctx);
  static void Write(const WiredArgument& v, Json& j, WriteContext& ctx);
};

// One call that content wires to an event: a method, by name, of a component on a target object
// of the same file, from the methods its type declares callable (TypeBuilder::Method).
//   {"target": {"ref": "Panel/Close"}, "component": "UIPanel", "method": "Hide"}
//   {"target": {"ref": "Music"}, "component": "Volume", "method": "Set", "argument": 0.5}
// `component` names the type (the first component of that type on the target is called); empty,
// the target object itself is. With `dynamic`, the event's own value is passed instead of the
// argument (the method must take that kind).
struct WiredCall {
  Ref<Object> target;
  std::string component;
  std::string method;
  WiredArgument argument;
  bool dynamic = false;

  // Makes the call. `eventValue` is the event's value (null for an event without one). A target
  // that was destroyed is skipped silently; any other call that cannot be made is logged.
  void Invoke(const MethodArg* eventValue, ArgKind eventKind) const;
  // Why the call cannot be made now, for content checks; empty when it can. `eventKind` is the
  // kind of the event's value (None for an event without one).
  std::string Problem(ArgKind eventKind) const;
  // The problems of a list of calls, one line per call that cannot be made ("[2] ...").
  static std::vector<std::string> Problems(const std::vector<WiredCall>& calls, ArgKind eventKind);

  static void Reflect(TypeBuilder<WiredCall>& t) {
    t.Field("target", &WiredCall::target)
        .Field("component", &WiredCall::component)
        .Field("method", &WiredCall::method)
        .Field("argument", &WiredCall::argument)
        .Field("dynamic", &WiredCall::dynamic);
  }

 private:
  struct Resolved {
    void* self = nullptr;
    const MethodInfo* method = nullptr;
    MethodArg arg;
  };
  std::string Resolve(const MethodArg* eventValue, ArgKind eventKind, Resolved& out) const;
};

}  // namespace eng
