#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/JsonAccess.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SerializeContext.h"
#include "engine/TypeInfo.h"

namespace eng {

template <class T>
const TypeInfo& TypeOf();
const TypeInfo* FindRegisteredType(std::string_view name);

// Reads fields of `info` from a JSON object into `self`; keys in `reserved` belong to the caller.
// Returns false (and changes nothing) when `json` is not an object.
bool ReadFields(const TypeInfo& info, void* self, const Json& json, ReadContext& ctx,
                std::initializer_list<std::string_view> reserved = {});
// Writes the fields of `info`, in declaration order: every one, or for content (see
// WriteContext::Mode) only those that differ from a default-constructed instance.
void WriteFields(const TypeInfo& info, const void* self, Json& json, WriteContext& ctx);

// Content names the type of a component, a data asset or a polymorphic element under "type", or
// under "$type" when the type has a field of its own called "type" (a panel's kind, say).
// The key an object in content names its type with ("$type" when present, else "type").
const char* TypeKeyIn(const Json& json);
// The key to write `info`'s name under.
const char* TypeKeyFor(const TypeInfo& info);
// Strict reads accept one form only: a type with a field called "type" is named under "$type".
void CheckTypeKey(const TypeInfo& info, std::string_view keyUsed, ReadContext& ctx);

// A reference to an object of the same file ({"ref": "Path/From/Root"}, null when empty):
// `assign` receives the object once the file is linked, or at once for null and for objects
// outside a copied hierarchy. False when the JSON has another shape.
bool ReadReference(const Json& j, ReadContext& ctx, bool (*accept)(Object*),
                   std::function<void(Object*)> assign);
void WriteReference(Object* target, Json& j, WriteContext& ctx);
// An owned element of a polymorphic list ({"type": "Name", ...fields}, null when empty):
// creates it by its type name into `out` (emptied by null); `fits` says whether a type belongs in
// the list. An element that cannot be made leaves `out` as it was and records a problem. False
// for another shape.
bool ReadElement(const Json& j, ReadContext& ctx, bool (*fits)(Object*),
                 std::unique_ptr<Object>& out);
void WriteElement(const Object* element, Json& j, WriteContext& ctx);

// How one C++ type is read from and written to JSON. Read returns false when the JSON has the
// wrong shape, and then leaves the value as it was.
template <class T, class Enable = void>
struct Serializer;

template <class T>
concept Reflected = requires {
  &T::Reflect;
};

template <>
struct Serializer<bool> {
  static bool Read(bool& v, const Json& j, ReadContext&) { return json::ReadBool(j, v); }
  static void Write(const bool& v, Json& j, WriteContext&) { json::SetBool(j, v); }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(T& v, const Json& j, ReadContext&) {
    if constexpr (std::is_signed_v<T>) {
      int64_t i = 0;
      if (!json::ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), i))
        return false;
      v = static_cast<T>(i);
    } else {
      uint64_t u = 0;
      if (!json::ReadUnsigned(j, std::numeric_limits<T>::max(), u)) return false;
      v = static_cast<T>(u);
    }
    return true;
  }
  static void Write(const T& v, Json& j, WriteContext&) {
    if constexpr (std::is_signed_v<T>) {
      json::SetSigned(j, v);
    } else {
      json::SetUnsigned(j, v);
    }
  }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(T& v, const Json& j, ReadContext&) {
    if constexpr (std::is_same_v<T, float>) {
      return json::ReadFloat(j, v);
    } else {
      double d = 0;
      if (!json::ReadDouble(j, d)) return false;
      v = static_cast<T>(d);
      return true;
    }
  }
  static void Write(const T& v, Json& j, WriteContext&) {
    if constexpr (std::is_same_v<T, float>) {
      json::SetFloat(j, v);
    } else {
      json::SetDouble(j, static_cast<double>(v));
    }
  }
};

// Enums are stored as their integer values.
template <class T>
struct Serializer<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static bool Read(T& v, const Json& j, ReadContext& ctx) {
    U u{};
    if (!Serializer<U>::Read(u, j, ctx)) return false;
    v = static_cast<T>(u);
    return true;
  }
  static void Write(const T& v, Json& j, WriteContext& ctx) {
    Serializer<U>::Write(static_cast<U>(v), j, ctx);
  }
};

template <>
struct Serializer<std::string> {
  static bool Read(std::string& v, const Json& j, ReadContext&) { return json::ReadString(j, v); }
  static void Write(const std::string& v, Json& j, WriteContext&) { json::SetString(j, v); }
};

template <class T>
struct IsOwnedElement : std::false_type {};
template <class T>
struct IsOwnedElement<std::unique_ptr<T>> : std::is_base_of<Object, T> {};

// A list; an element of the wrong shape keeps its default and the rest is read. A polymorphic
// list (of owned elements) holds the elements it could make: one of an unknown type or of a type
// that does not belong in the list is left out with its problem recorded, a null is left out, and
// the rest is read in order.
template <class T>
struct Serializer<std::vector<T>> {
  static bool Read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
    const std::optional<size_t> size = json::ArraySize(j);
    if (!size) return false;
    v.clear();
    v.resize(*size);
    for (size_t i = 0; i < *size; ++i) {
      PathScope scope(ctx, i);
      if (!Serializer<T>::Read(v[i], json::Element(j, i), ctx)) ctx.Problem("wrong type of value");
    }
    if constexpr (IsOwnedElement<T>::value) std::erase(v, nullptr);
    return true;
  }
  static void Write(const std::vector<T>& v, Json& j, WriteContext& ctx) {
    json::SetArray(j);
    for (const T& e : v)
      Serializer<T>::Write(e, json::Append(j), ctx);
  }
};

// Records and other types with a Reflect block: a JSON object of their fields.
template <class T>
struct Serializer<T, std::enable_if_t<Reflected<T> && !std::is_base_of_v<Object, T>>> {
  static bool Read(T& v, const Json& j, ReadContext& ctx) {
    return ReadFields(TypeOf<T>(), &v, j, ctx);
  }
  static void Write(const T& v, Json& j, WriteContext& ctx) {
    WriteFields(TypeOf<T>(), &v, j, ctx);
  }
};

template <class T>
struct Serializer<Ref<T>> {
  static bool Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
    Ref<T>* target = &v;
    return ReadReference(
        j, ctx, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
        [target](Object* o) { target->Reset(dynamic_cast<T*>(o)); });
  }
  static void Write(const Ref<T>& v, Json& j, WriteContext& ctx) {
    T* p = v.Get();
    if constexpr (std::is_base_of_v<Object, T>) {
      WriteReference(p, j, ctx);
    } else {
      WriteReference(dynamic_cast<Object*>(p), j, ctx);
    }
  }
};

template <class T>
struct Serializer<std::unique_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static bool Read(std::unique_ptr<T>& v, const Json& j, ReadContext& ctx) {
    std::unique_ptr<Object> element(v.release());
    const bool read = ReadElement(
        j, ctx, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, element);
    v.reset(static_cast<T*>(element.release()));
    return read;
  }
  static void Write(const std::unique_ptr<T>& v, Json& j, WriteContext& ctx) {
    WriteElement(v.get(), j, ctx);
  }
};

// Whole records to and from JSON, leniently: absent keys keep their defaults, unknown keys are
// ignored, a wrong-typed value keeps its default and the rest is read. Never throws. Writing puts
// every field: saved games and configuration records keep all their keys. (ToJson, which makes
// the JSON value itself, is in engine/Json.h.)
// `problems`, when given, receives a line for each value that could not be read, with its path
// ("cash: wrong type of value"), or why the text is not JSON.
template <class T>
bool FromJson(T& value, const Json& json, std::vector<std::string>* problems = nullptr) {
  ReadContext ctx(ReadContext::Mode::Lenient);
  const bool read = Serializer<T>::Read(value, json, ctx);
  if (problems != nullptr)
    problems->insert(problems->end(), ctx.Problems().begin(), ctx.Problems().end());
  return read;
}

using ReadFn = bool (*)(void* value, const Json& json, ReadContext& ctx);
using WriteFn = void (*)(const void* value, Json& json, WriteContext& ctx);
// The text forms, for callers that never touch the JSON value.
bool ReadText(void* value, ReadFn read, std::string_view text,
              std::vector<std::string>* problems = nullptr);
std::string WriteText(const void* value, WriteFn write);

// False for text that is not JSON or not the shape of T; `value` keeps what could be read.
template <class T>
bool FromJsonText(T& value, std::string_view text, std::vector<std::string>* problems = nullptr) {
  return ReadText(
      &value,
      [](void* v, const Json& j, ReadContext& ctx) {
        return Serializer<T>::Read(*static_cast<T*>(v), j, ctx);
      },
      text, problems);
}

// Compact JSON text; text that is not valid UTF-8 is written with replacement characters.
template <class T>
std::string ToJsonText(const T& value) {
  return WriteText(&value, [](const void* v, Json& j, WriteContext& ctx) {
    Serializer<T>::Write(*static_cast<const T*>(v), j, ctx);
  });
}

}  // namespace eng
