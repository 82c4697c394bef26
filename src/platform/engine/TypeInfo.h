#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/JsonFwd.h"

namespace eng {

class Object;
class TypeInfo;
class ReadContext;
class WriteContext;

// One serialized field: its key and how to reach, read and write the member.
struct FieldInfo {
  std::string name;
  // From a pointer to the owning type (as its TypeInfo describes it) to the member.
  std::function<void*(void*)> address;
  // Reads a value into the member; false when the JSON has the wrong shape (the member is kept).
  bool (*read)(void* member, const Json& json, ReadContext& ctx);
  void (*write)(const void* member, Json& json, WriteContext& ctx);
  // The field's own type when it is a record (a struct with a Reflect block), else null.
  const TypeInfo& (*recordType)() = nullptr;
};

enum class ArgKind { None, Int, Float, String, Bool, Asset };

// The argument of a content-wired call, already converted from its JSON form.
struct MethodArg {
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;  // the string, or the resource path of an asset argument
};

// What our own content must hold of a type beyond the shape of its fields (an override health of
// at least 1): strict reads report `what` when `holds` is false for what was read.
struct RuleInfo {
  std::string what;
  std::function<bool(const void* self)> holds;
};

// A method that content may call (button click lists, animation events).
struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  const TypeInfo* assetType = nullptr;  // for ArgKind::Asset
  std::function<void(void* self, const MethodArg& arg)> call;
};

enum class TypeKind { Record, GameObject, Component, Serializable };

// Lifecycle calls a component type declares itself, found at compile time.
enum CallbackFlags : uint32_t {
  kCallUpdate = 1u << 0,
  kCallFixedUpdate = 1u << 1,
  kCallLateUpdate = 1u << 2,
  kCallBeforeRender = 1u << 3,
};

// What the reflection facility knows of one type: built once from the type's Reflect block.
class TypeInfo {
 public:
  // The registered name content uses; unique among registered types.
  std::string name;
  // The C++ type, for messages about the type itself.
  const std::type_info* cppType = nullptr;
  TypeKind kind = TypeKind::Record;
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;  // base fields first, then the type's own, in declaration order
  std::vector<MethodInfo> methods;
  std::vector<RuleInfo> rules;  // base rules first
  uint32_t callbacks = 0;
  // Creates a default instance (Component and Serializable kinds that are not abstract).
  Object* (*create)() = nullptr;
  // From an Object of this dynamic type to the pointer its fields' addresses expect.
  void* (*fromObject)(Object*) = nullptr;
  // True when instances of this type are also instances of `other`.
  bool (*isInstance)(const Object* o) = nullptr;
  // A default-constructed instance, as the pointer its fields' addresses expect (null for
  // abstract types): content is written as what differs from it.
  std::shared_ptr<const void> (*makeDefault)() = nullptr;

  const FieldInfo* FindField(std::string_view key) const;
  const MethodInfo* FindMethod(std::string_view key) const;
  bool DerivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
      if (t == &other) return true;
    }
    return false;
  }
};

}  // namespace eng
