/*
 * Maps type names to their TypeInfo and moves objects to and from JSON by walking the field lists
 * found there. ReadElement looks up the named type, creates an instance and fills it through
 * ReadFields; WriteElement is its mirror image over WriteFields. In the readers, false means the
 * JSON has the wrong shape and is left to the caller to report, while true can also mean that a
 * problem was already reported to the context. WriteFields passes defaults down to nested records
 * through the context's baseline_, which is why it sets and clears it around each field.
 */
#include "engine/Reflection.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/Json.h"

namespace eng {
namespace {

// Looked up by name for every component and element content names, so hashed.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Built on first use, because registrations run from static initialisers in several sources whose
// order is not fixed. It keeps bare pointers, so a registered TypeInfo must live as long as the
// program.
std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>>& Registry() {
  static std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> registry;
  return registry;
}

std::string CppName(const TypeInfo& info) {
  return info.cppType != nullptr ? DemangledName(*info.cppType) : info.name;
}

}  // namespace

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name != nullptr ? name : type.name();
  // The demangler allocates with malloc, so the name is copied first and released with free, which
  // accepts the null of a failed call.
  std::free(name);
  return result;
}

bool RegisterType(const TypeInfo& info) {
  auto [it, inserted] = Registry().emplace(info.name, &info);
  // Registering the same TypeInfo again changes nothing and returns false.
  if (!inserted && it->second != &info) {
    // Registrations run before main, before logging is set up: straight to the terminal.
    std::fprintf(stderr,
                 "two types are registered under the name \"%s\": %s and %s; give each its own "
                 "name (ENG_TYPE_NAME for the instances of a class template)\n",
                 info.name.c_str(), CppName(*it->second).c_str(), CppName(info).c_str());
    std::fflush(stderr);
    std::abort();
  }
  return inserted;
}

const TypeInfo* FindRegisteredType(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> RegisteredTypes() {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, info] : Registry())
    all.push_back(info);
  // The hash map has no fixed order; names are unique, so sorting by them gives one definite
  // listing.
  std::sort(all.begin(), all.end(),
            [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  return all;
}

bool ReadFields(const TypeInfo& info, void* self, const Json& json, ReadContext& ctx,
                std::initializer_list<std::string_view> reserved) {
  if (!json.is_object()) return false;
  // Walks the JSON, not the fields, so a field with no key keeps the value it already has.
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    bool isReserved = false;
    for (std::string_view r : reserved)
      isReserved = isReserved || r == key;
    if (isReserved) continue;
    const FieldInfo* field = info.FindField(key);
    PathScope scope(ctx, std::string_view(key));
    if (field == nullptr) {
      if (ctx.Strict()) ctx.Problem("unknown field of " + info.name);
      continue;
    }
    // One bad field does not stop the others, and the function still returns true.
    if (!field->read(field->address(self), it.value(), ctx)) ctx.Problem("wrong type of value");
  }
  // Rules wait until every key is handled, since one may compare several fields.
  if (ctx.Strict()) {
    for (const RuleInfo& rule : info.rules) {
      if (!rule.holds(self)) ctx.Problem(rule.what);
    }
  }
  return true;
}

const char* TypeKeyIn(const Json& json) {
  return json.is_object() && json.contains("$type") ? "$type" : "type";
}

const char* TypeKeyFor(const TypeInfo& info) {
  // A type with its own "type" field would clash with the type name under that key, so the name
  // moves to "$type".
  for (const FieldInfo& f : info.fields)
    if (f.name == std::string_view("type")) return "$type";
  return "type";
}

void CheckTypeKey(const TypeInfo& info, std::string_view keyUsed, ReadContext& ctx) {
  if (ctx.Strict() && keyUsed != TypeKeyFor(info)) {
    ctx.Problem(info.name + " has a field called \"type\", so its type name goes under \"$type\"");
  }
}

void WriteFields(const TypeInfo& info, const void* self, Json& json, WriteContext& ctx) {
  // An existing object is kept, so the type name WriteElement stored beforehand survives.
  if (!json.is_object()) json = Json::object();
  // A record written as a field is compared with that field of its owner's default; anything
  // else with a default instance of its own type.
  const WriteContext::Baseline given = std::exchange(ctx.baseline_, {});
  // Keeps the default instance alive while baseline points into it.
  std::shared_ptr<const void> made;
  const void* baseline = nullptr;
  if (ctx.Content()) {
    // The address alone is not enough: a record's first member can share its owner's address, so
    // the type must match too.
    if (given.field == self && given.type == &info) {
      baseline = given.value;
    } else if (info.makeDefault != nullptr) {
      made = info.makeDefault();
      baseline = made.get();
    }
  }
  for (const FieldInfo& f : info.fields) {
    const void* member = f.address(const_cast<void*>(self));
    const void* base = baseline != nullptr ? f.address(const_cast<void*>(baseline)) : nullptr;
    const TypeInfo* record = f.recordType != nullptr ? &f.recordType() : nullptr;
    Json value;
    ctx.baseline_ = {member, record, base};
    f.write(member, value, ctx);
    if (base != nullptr) {
      // Written against the same baseline, the default's own form is what an unchanged field
      // looks like.
      Json unchanged;
      // Comparing the default with itself makes a nested record come out as an empty object. If
      // only hp differs, value is {"hp": 7} against {}, so just that key is saved; if nothing
      // differs, both are {} and the field is dropped.
      ctx.baseline_ = {base, record, base};
      f.write(base, unchanged, ctx);
      if (value == unchanged) continue;
    }
    ctx.baseline_ = {};
    json[f.name] = std::move(value);
  }
  // The last field may have left through continue with its baseline still set, which a later write
  // could wrongly pick up.
  ctx.baseline_ = {};
}

bool ReadReference(const Json& j, ReadContext& ctx, bool (*accept)(Object*),
                   std::function<void(Object*)> assign) {
  if (j.is_null()) {
    assign(nullptr);
    return true;
  }
  if (!j.is_object()) return false;
  if (ctx.linker == nullptr) {
    ctx.Problem("object references are not allowed here");
    // True although nothing was assigned, so that ReadFields does not add a second problem for the
    // same value.
    return true;
  }
  if (auto it = j.find("external"); it != j.end() && it->is_number_unsigned()) {
    assign(ctx.linker->External(it->get<size_t>()));
    return true;
  }
  auto it = j.find("ref");
  if (it == j.end() || !it->is_string()) return false;
  // The path is passed along now, while the context still stands at this reference.
  ctx.linker->Defer(it->get<std::string>(), accept, std::move(assign), ctx.Path());
  return true;
}

void WriteReference(Object* target, Json& j, WriteContext& ctx) {
  j = (target == nullptr || ctx.linker == nullptr) ? Json(nullptr) : ctx.linker->Write(target);
}

bool ReadElement(const Json& j, ReadContext& ctx, bool (*fits)(Object*),
                 std::unique_ptr<Object>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_object()) return false;
  const char* key = TypeKeyIn(j);
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) {
    ctx.Problem("element has no \"type\"");
    return true;
  }
  const std::string& name = it->get_ref<const std::string&>();
  const TypeInfo* info = FindRegisteredType(name);
  // Abstract types have no create function, so naming one is reported like an unknown name.
  if (info == nullptr || info->create == nullptr) {
    ctx.Problem("unknown type \"" + name + "\"");
    return true;
  }
  // Owned from the start, so the early return below deletes an object that does not fit; out
  // changes only on null or success.
  std::unique_ptr<Object> created(info->create());
  if (!fits(created.get())) {
    ctx.Problem("type \"" + name + "\" does not fit this list");
    return true;
  }
  CheckTypeKey(*info, key, ctx);
  // The type key is passed as reserved, or a strict read would report it as an unknown field.
  // fromObject turns the Object pointer into the concrete type's own, which the field accessors
  // expect.
  ReadFields(*info, info->fromObject(created.get()), j, ctx, {key});
  out = std::move(created);
  return true;
}

void WriteElement(const Object* element, Json& j, WriteContext& ctx) {
  if (element == nullptr) {
    j = nullptr;
    return;
  }
  const TypeInfo& info = element->GetType();
  j = Json::object();
  // Uses the same key that CheckTypeKey demands, so a saved element passes a strict read.
  j[TypeKeyFor(info)] = info.name;
  WriteFields(info, info.fromObject(const_cast<Object*>(element)), j, ctx);
}

}  // namespace eng
