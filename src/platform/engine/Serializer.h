#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Json.h"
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
// Writes every field of `info`, in declaration order.
void WriteFields(const TypeInfo& info, const void* self, Json& json, WriteContext& ctx);

// Content names the type of a component, a data asset or a polymorphic element under "type", or
// under "$type" when the type has a field of its own called "type" (a panel's kind, say).
// The key an object in content names its type with ("$type" when present, else "type").
const char* TypeKeyIn(const Json& json);
// The key to write `info`'s name under.
const char* TypeKeyFor(const TypeInfo& info);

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
  static bool Read(bool& v, const Json& j, ReadContext&) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
  }
  static void Write(const bool& v, Json& j, WriteContext&) { j = v; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(T& v, const Json& j, ReadContext&) {
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        v = static_cast<T>(u);
        return true;
      }
      const int64_t i = j.get<int64_t>();
      if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          (i > 0 &&
           static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        return false;
      v = static_cast<T>(i);
      return true;
    }
    // A whole number written with a fraction part (3.0) is still that number.
    if (j.is_number_float()) {
      const double d = j.get<double>();
      if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<T>::min()) ||
          d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
        return false;
      v = static_cast<T>(d);
      return true;
    }
    return false;
  }
  static void Write(const T& v, Json& j, WriteContext&) { j = v; }
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(T& v, const Json& j, ReadContext&) {
    if constexpr (std::is_same_v<T, float>) {
      const std::optional<float> f = FloatFromJson(j);
      if (!f) return false;
      v = *f;
    } else {
      if (!j.is_number()) return false;
      v = static_cast<T>(j.get<double>());
    }
    return true;
  }
  static void Write(const T& v, Json& j, WriteContext&) {
    if constexpr (std::is_same_v<T, float>) {
      j = FloatToJson(v);
    } else {
      j = v;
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
  static bool Read(std::string& v, const Json& j, ReadContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static void Write(const std::string& v, Json& j, WriteContext&) { j = v; }
};

// A list; an element of the wrong shape keeps its default and the rest is read.
template <class T>
struct Serializer<std::vector<T>> {
  static bool Read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) return false;
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      PathScope scope(ctx, i);
      if (!Serializer<T>::Read(v[i], j[i], ctx)) ctx.Problem("wrong type of value");
    }
    return true;
  }
  static void Write(const std::vector<T>& v, Json& j, WriteContext& ctx) {
    j = Json::array();
    for (const T& e : v) {
      Json item;
      Serializer<T>::Write(e, item, ctx);
      j.push_back(std::move(item));
    }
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

// A reference to an object of the same file: {"ref": "Path/From/Root"}; null when empty.
template <class T>
struct Serializer<Ref<T>> {
  static bool Accept(Object* o) { return dynamic_cast<T*>(o) != nullptr; }

  static bool Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
      v.Reset();
      return true;
    }
    if (!j.is_object()) return false;
    if (ctx.linker == nullptr) {
      ctx.Problem("object references are not allowed here");
      return true;
    }
    if (auto it = j.find("external"); it != j.end() && it->is_number_unsigned()) {
      v.Reset(dynamic_cast<T*>(ctx.linker->External(it->get<size_t>())));
      return true;
    }
    auto it = j.find("ref");
    if (it == j.end() || !it->is_string()) return false;
    Ref<T>* target = &v;
    ctx.linker->Defer(
        it->get<std::string>(), &Accept,
        [target](Object* o) { target->Reset(dynamic_cast<T*>(o)); }, ctx.Path());
    return true;
  }
  static void Write(const Ref<T>& v, Json& j, WriteContext& ctx) {
    T* p = v.Get();
    Object* o = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      o = p;
    } else {
      o = dynamic_cast<Object*>(p);
    }
    j = (o == nullptr || ctx.linker == nullptr) ? Json(nullptr) : ctx.linker->Write(o);
  }
};

// An owned element of a polymorphic list: {"type": "Name", ...fields}; null when empty.
template <class T>
struct Serializer<std::unique_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static bool Read(std::unique_ptr<T>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    if (!j.is_object()) return false;
    const char* key = TypeKeyIn(j);
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) {
      ctx.Problem("element has no \"type\"");
      return true;
    }
    const std::string name = it->get<std::string>();
    const TypeInfo* info = FindRegisteredType(name);
    if (info == nullptr || info->create == nullptr) {
      ctx.Problem("unknown type \"" + name + "\"");
      return true;
    }
    std::unique_ptr<Object> created(info->create());
    T* typed = dynamic_cast<T*>(created.get());
    if (typed == nullptr) {
      ctx.Problem("type \"" + name + "\" does not fit this list");
      return true;
    }
    ReadFields(*info, info->fromObject(created.get()), j, ctx, {key});
    created.release();
    v.reset(typed);
    return true;
  }
  static void Write(const std::unique_ptr<T>& v, Json& j, WriteContext& ctx) {
    if (!v) {
      j = nullptr;
      return;
    }
    const TypeInfo& info = v->GetType();
    j = Json::object();
    j[TypeKeyFor(info)] = info.name;
    WriteFields(info, info.fromObject(const_cast<T*>(v.get())), j, ctx);
  }
};

// Whole records to and from JSON text, leniently: absent keys keep their defaults, unknown keys are
// ignored, a wrong-typed value keeps its default and the rest is read. Never throws.
template <class T>
Json ToJson(const T& value) {
  Json j;
  WriteContext ctx;
  Serializer<T>::Write(value, j, ctx);
  return j;
}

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

// False for text that is not JSON or not the shape of T; `value` keeps what could be read.
template <class T>
bool FromJsonText(T& value, std::string_view text, std::vector<std::string>* problems = nullptr) {
  std::string why;
  const std::optional<Json> j = ParseJson(text, &why);
  if (!j) {
    if (problems != nullptr) problems->push_back(std::move(why));
    return false;
  }
  return FromJson(value, *j, problems);
}

}  // namespace eng
