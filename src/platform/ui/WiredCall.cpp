/*
 * Turns a call described in content into a real method call, or tells why it cannot be made.
 * Invoke and Problem share Resolve, which finds the target, the type and its holder, the method
 * and finally the argument, so a content check applies the same lookup as a live call. Only Invoke
 * then runs the method.
 */
#include "ui/WiredCall.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace eng {
namespace {

const char* KindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Asset:
      return "asset";
  }
  return "?";
}

// The written argument as the method's kind; null counts as the kind's default.
bool ConvertArgument(const Json& value, ArgKind kind, MethodArg& arg) {
  // A method without an argument ignores whatever was written; for null, arg keeps the values it
  // came with.
  if (kind == ArgKind::None || value.is_null()) return true;
  ReadContext ctx(ReadContext::Mode::Lenient);
  switch (kind) {
    case ArgKind::Int:
      return Serializer<int>::Read(arg.i, value, ctx);
    case ArgKind::Float:
      return Serializer<float>::Read(arg.f, value, ctx);
    case ArgKind::Bool:
      return Serializer<bool>::Read(arg.b, value, ctx);
    case ArgKind::String:
    case ArgKind::Asset:
      return Serializer<std::string>::Read(arg.s, value, ctx);
    case ArgKind::None:
      break;
  }
  return true;
}

}  // namespace

const Json& WiredArgument::Value() const {
  // Static, so the returned reference stays valid when nothing is stored.
  static const Json kNone;
  return value_ != nullptr ? *value_ : kNone;
}

void WiredArgument::SetValue(const Json& value) {
  // Copies of an argument share one immutable Json; setting one swaps its own pointer and leaves
  // the others unchanged.
  value_ = value.is_null() ? nullptr : std::make_shared<const Json>(value);
}

bool Serializer<WiredArgument>::Read(WiredArgument& v, const Json& j, ReadContext&) {
  v.SetValue(j);
  return true;
}

void Serializer<WiredArgument>::Write(const WiredArgument& v, Json& j, WriteContext&) {
  j = v.Value();
}

std::vector<std::string> WiredCall::Problems(const std::vector<WiredCall>& calls,
                                             ArgKind eventKind) {
  std::vector<std::string> problems;
  for (size_t i = 0; i < calls.size(); ++i) {
    const std::string p = calls[i].Problem(eventKind);
    if (!p.empty()) problems.push_back(fmt::format("[{}] {}", i, p));
  }
  return problems;
}

// Returns an empty string on success, otherwise the reason. `out.self` and `out.method` are filled
// only at the end, so use them only after an empty result.
std::string WiredCall::Resolve(const MethodArg* eventValue, ArgKind eventKind,
                               Resolved& out) const {
  Object* object = target.Get();
  if (object == nullptr) return "no target";
  const TypeInfo* type = &object->GetType();
  Object* holder = object;
  if (!component.empty()) {
    type = FindRegisteredType(component);
    if (type == nullptr || type->isInstance == nullptr)
      return fmt::format("unknown type \"{}\"", component);
    if (auto* g = dynamic_cast<GameObject*>(object)) {
      holder = nullptr;
      for (size_t i = 0; i < g->ComponentCount() && holder == nullptr; ++i) {
        Component* c = g->ComponentAt(i);
        // Components about to be destroyed are passed over, so a live one further on can still
        // take the call.
        if (!c->IsDestroyPending() && type->isInstance(c)) holder = c;
      }
      if (holder == nullptr) return fmt::format("no {} on \"{}\"", component, g->Name());
    } else if (!type->isInstance(object)) {
      return fmt::format("the target is not a {}", component);
    }
  }
  const MethodInfo* m = type->FindMethod(method);
  if (m == nullptr) return fmt::format("{} has no callable method \"{}\"", type->name, method);
  if (dynamic) {
    // Kinds must match exactly here: an int event cannot feed a float method, since the event's
    // value is copied without the conversion a written argument gets.
    if (eventValue == nullptr || eventKind != m->arg) {
      return fmt::format("{}.{} takes {}, the event gives {}", type->name, method, KindName(m->arg),
                         KindName(eventKind));
    }
    out.arg = *eventValue;
  } else if (!ConvertArgument(argument.Value(), m->arg, out.arg)) {
    return fmt::format("{}.{} takes {}, not {}", type->name, method, KindName(m->arg),
                       argument.Value().dump());
  }
  // `call` takes a bare void*, and a base pointer need not have the same address as the derived
  // object, so the type itself does the conversion.
  out.self = type->fromObject(holder);
  out.method = m;
  return {};
}

void WiredCall::Invoke(const MethodArg* eventValue, ArgKind eventKind) const {
  // A target that once was there and has been destroyed since is no fault of the content.
  if (target.Serial() != 0 && !target) return;
  Resolved resolved;
  const std::string problem = Resolve(eventValue, eventKind, resolved);
  // Failure is logged and not thrown, so the caller carries on after a bad call.
  if (!problem.empty()) {
    Log::Error("wired call \"{}\" not made: {}", method, problem);
    return;
  }
  resolved.method->call(resolved.self, resolved.arg);
}

std::string WiredCall::Problem(ArgKind eventKind) const {
  Resolved resolved;
  // Its content does not matter, as Resolve checks only that a value is there and what eventKind
  // says. For an event without a value null is passed, which makes a dynamic call a problem.
  const MethodArg placeholder;
  return Resolve(eventKind == ArgKind::None ? nullptr : &placeholder, eventKind, resolved);
}

}  // namespace eng
