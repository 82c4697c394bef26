/*
 * Reads and writes single JSON values for serializers, keeping the JSON library behind plain
 * functions. Readers test the stored type before converting, so a mismatch is reported by a false
 * return rather than an exception. Writers overwrite the value they are given, while Append and
 * Member hand back a slot inside it for the caller to fill, which is how nested values are built.
 */
#include "engine/JsonAccess.h"

#include <cmath>
#include <iterator>

#include "engine/Json.h"

namespace eng::json {

bool IsNull(const Json& j) {
  return j.is_null();
}

bool IsObject(const Json& j) {
  return j.is_object();
}

bool ReadBool(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool ReadSigned(const Json& j, int64_t min, int64_t max, int64_t& out) {
  // The library counts unsigned numbers as integers too, so this test comes first: 2^63 read as
  // int64_t would turn negative.
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    // Without the sign test, a max of -1 would cast to 2^64-1 and let every value through.
    if (max < 0 || u > static_cast<uint64_t>(max)) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    if (i < min || i > max) return false;
    out = i;
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // NaN fails the trunc comparison and infinities fail the range. With max 127, 127.0 passes and
    // 128.0 does not; for the largest int64_t the bound rounds to 2^63, the first value the cast
    // cannot hold.
    if (std::trunc(d) != d || d < static_cast<double>(min) || d >= static_cast<double>(max) + 1.0)
      return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

bool ReadUnsigned(const Json& j, uint64_t max, uint64_t& out) {
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > max) return false;
    out = u;
    return true;
  }
  // Reached by negative numbers and by values stored from a signed integer, as SetSigned does, so
  // a 5 written that way still reads back.
  if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    if (i < 0 || static_cast<uint64_t>(i) > max) return false;
    out = static_cast<uint64_t>(i);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (std::trunc(d) != d || d < 0 || d >= static_cast<double>(max) + 1.0) return false;
    out = static_cast<uint64_t>(d);
    return true;
  }
  return false;
}

bool ReadFloat(const Json& j, float& out) {
  const std::optional<float> f = FloatFromJson(j);
  if (!f) return false;
  out = *f;
  return true;
}

bool ReadDouble(const Json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}

bool ReadString(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

void SetNull(Json& j) {
  j = nullptr;
}

void SetBool(Json& j, bool value) {
  j = value;
}

void SetSigned(Json& j, int64_t value) {
  j = value;
}

void SetUnsigned(Json& j, uint64_t value) {
  j = value;
}

void SetFloat(Json& j, float value) {
  j = FloatToJson(value);
}

void SetDouble(Json& j, double value) {
  j = value;
}

void SetString(Json& j, std::string_view value) {
  j = value;
}

std::optional<size_t> ArraySize(const Json& j) {
  if (!j.is_array()) return std::nullopt;
  return j.size();
}

const Json& Element(const Json& j, size_t index) {
  return j[index];
}

void SetArray(Json& j) {
  j = Json::array();
}

// Growing the array can move its elements, so finish with one returned reference before appending
// again.
Json& Append(Json& j) {
  if (!j.is_array()) j = Json::array();
  j.push_back(nullptr);
  return j.back();
}

const Json* Find(const Json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

void SetObject(Json& j) {
  j = Json::object();
}

// An existing member is returned with its value intact. Adding a key can move the others, since
// ordered objects sit in a vector.
Json& Member(Json& j, std::string_view key) {
  if (!j.is_object()) j = Json::object();
  return j[std::string(key)];
}

bool ReadFloats(const Json& j, const char* const* names, size_t count, float* out) {
  // Every value is checked before any is stored: a value of the wrong shape changes nothing.
  const Json* values[4] = {};
  if (count > std::size(values)) return false;
  if (j.is_array()) {
    if (j.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
      values[i] = &j[i];
  } else if (j.is_object()) {
    for (size_t i = 0; i < count; ++i)
      values[i] = Find(j, names[i]);
  } else {
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    // Find gives null for an absent name, so a partial object is refused; extra members are
    // ignored, unlike extra array elements.
    if (values[i] == nullptr || !values[i]->is_number()) return false;
  }
  for (size_t i = 0; i < count; ++i)
    out[i] = values[i]->get<float>();
  return true;
}

void SetFloats(Json& j, const float* values, size_t count) {
  j = Json::array();
  for (size_t i = 0; i < count; ++i)
    j.push_back(FloatToJson(values[i]));
}

}  // namespace eng::json
