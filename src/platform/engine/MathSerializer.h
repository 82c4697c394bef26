/*
 * Converts the math types to and from JSON through two shared templates, one for float members and
 * one for integer elements. The float types reach their members through tables of names and member
 * pointers that a macro generates; the integer vectors inherit their functions and use operator[]
 * instead. Both readers gather a complete result before touching the target, so a failed read
 * leaves the old value in place.
 */
#pragma once

#include "engine/Serializer.h"
#include "math/Color.h"
#include "math/Quaternion.h"
#include "math/Vector2.h"
#include "math/Vector2Int.h"
#include "math/Vector3.h"
#include "math/Vector3Int.h"
#include "math/Vector4.h"

namespace eng {

// Vectors, quaternions and colours are written as arrays ([x, y, z]); objects with named members
// ({"x": 1, "y": 2, "z": 3}, {"r": ..}) are read too, as outside tools write them.
template <class T, size_t N>
struct FloatTupleSerializer {
  using Members = float T::*const[N];
  // `names` and `members` are parallel: values[i] is the number found for names[i] and goes to
  // members[i].
  static bool Read(T& v, const Json& j, const char* const (&names)[N], const Members& members) {
    float values[N];
    if (!json::ReadFloats(j, names, N, values)) return false;
    // Reached only when all N numbers were read, so `v` is never half updated.
    for (size_t i = 0; i < N; ++i)
      v.*members[i] = values[i];
    return true;
  }
  static void Write(const T& v, Json& j, const Members& members) {
    float values[N];
    for (size_t i = 0; i < N; ++i)
      values[i] = v.*members[i];
    json::SetFloats(j, values, N);
  }
};

// NAMES and MEMBERS need exactly N entries in the same order: a missing one would leave a null
// name or member pointer without a compile error.
#define ENG_FLOAT_TUPLE_SERIALIZER(T, N, NAMES, MEMBERS)               \
  template <>                                                          \
  struct Serializer<T> {                                               \
    static constexpr const char* kNames[N] = NAMES;                    \
    static constexpr float T::*const kMembers[N] = MEMBERS;            \
    static bool Read(T& v, const Json& j, ReadContext&) {              \
      return FloatTupleSerializer<T, N>::Read(v, j, kNames, kMembers); \
    }                                                                  \
    static void Write(const T& v, Json& j, WriteContext&) {            \
      FloatTupleSerializer<T, N>::Write(v, j, kMembers);               \
    }                                                                  \
  };

// Keeps a braced list together as one macro argument; a bare {"x", "y"} would be split at its
// comma.
#define ENG_LIST(...) \
  { __VA_ARGS__ }
// The order of each list is also the order in the written array, so swapping entries changes how
// existing data reads. A Vector2 with x = 1 and y = 2 is written as [1, 2].
ENG_FLOAT_TUPLE_SERIALIZER(Vector2, 2, ENG_LIST("x", "y"), ENG_LIST(&Vector2::x, &Vector2::y))
ENG_FLOAT_TUPLE_SERIALIZER(Vector3, 3, ENG_LIST("x", "y", "z"),
                           ENG_LIST(&Vector3::x, &Vector3::y, &Vector3::z))
ENG_FLOAT_TUPLE_SERIALIZER(Vector4, 4, ENG_LIST("x", "y", "z", "w"),
                           ENG_LIST(&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w))
ENG_FLOAT_TUPLE_SERIALIZER(Quaternion, 4, ENG_LIST("x", "y", "z", "w"),
                           ENG_LIST(&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w))
ENG_FLOAT_TUPLE_SERIALIZER(Color, 4, ENG_LIST("r", "g", "b", "a"),
                           ENG_LIST(&Color::r, &Color::g, &Color::b, &Color::a))
#undef ENG_LIST
#undef ENG_FLOAT_TUPLE_SERIALIZER

// Integer vectors are written as arrays of integers ([x, y]); each element reads as an int does.
template <class T, size_t N>
struct IntTupleSerializer {
  static bool Read(T& v, const Json& j, ReadContext& ctx) {
    // The length must match exactly: a Vector2Int refuses [1, 2, 3] as well as [1].
    if (json::ArraySize(j) != N) return false;
    // Filled element by element, then copied to `v` at the end; if the second element of [5, "a"]
    // fails to read, `v` keeps its former x too.
    T read;
    for (size_t i = 0; i < N; ++i) {
      if (!Serializer<int>::Read(read[static_cast<int>(i)], json::Element(j, i), ctx)) return false;
    }
    v = read;
    return true;
  }
  static void Write(const T& v, Json& j, WriteContext&) {
    // The array is set up first because the loop appends to it, in the index order that Read
    // expects.
    json::SetArray(j);
    for (size_t i = 0; i < N; ++i)
      json::SetSigned(json::Append(j), v[static_cast<int>(i)]);
  }
};

template <>
struct Serializer<Vector2Int> : IntTupleSerializer<Vector2Int, 2> {};
template <>
struct Serializer<Vector3Int> : IntTupleSerializer<Vector3Int, 3> {};

}  // namespace eng
