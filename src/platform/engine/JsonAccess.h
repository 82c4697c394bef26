#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/JsonFwd.h"

// The few JSON operations the serializers need, compiled once, so that the headers every
// component includes stay free of the JSON library.
namespace eng::json {

bool IsNull(const Json& j);
bool IsObject(const Json& j);

// Each Read leaves `out` as it was and returns false when `j` has another shape.
bool ReadBool(const Json& j, bool& out);
// A whole number in [min, max]; a number written with a zero fraction part (3.0) counts.
bool ReadSigned(const Json& j, int64_t min, int64_t max, int64_t& out);
bool ReadUnsigned(const Json& j, uint64_t max, uint64_t& out);
// A number within the float range (see FloatFromJson).
bool ReadFloat(const Json& j, float& out);
bool ReadDouble(const Json& j, double& out);
bool ReadString(const Json& j, std::string& out);

void SetNull(Json& j);
void SetBool(Json& j, bool value);
void SetSigned(Json& j, int64_t value);
void SetUnsigned(Json& j, uint64_t value);
// In its shortest form (see FloatToJson).
void SetFloat(Json& j, float value);
void SetDouble(Json& j, double value);
void SetString(Json& j, std::string_view value);

// Arrays: the size (nullopt for anything but an array) and the element at an index below it.
std::optional<size_t> ArraySize(const Json& j);
const Json& Element(const Json& j, size_t index);
// Makes `j` an empty array; Append adds a null element and returns it to be written.
void SetArray(Json& j);
Json& Append(Json& j);

// Objects: the member under `key`, null when `j` is not an object or has none; Member makes `j`
// an object when it is not one and returns the (new, null) member to be written.
const Json* Find(const Json& j, std::string_view key);
void SetObject(Json& j);
Json& Member(Json& j, std::string_view key);

// N numbers as an array [a, b, ...], or as an object of named members {"x": a, "y": b, ...}.
bool ReadFloats(const Json& j, const char* const* names, size_t count, float* out);
void SetFloats(Json& j, const float* values, size_t count);

}  // namespace eng::json
