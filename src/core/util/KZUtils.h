#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Serializer.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

// The game's in-house helpers: readers of bare JSON arrays of one to three dimensions, small
// vector and rotation helpers, a weighted pick and a repeating timer.
class KZUtils {
 public:
  // A JSON array of T read through the record reader as {"array": [...]}.
  template <class T>
  struct JsonWrap {
    std::vector<T> array;

    // Reads {"array": [...]} or a bare array. When neither reads, logs the warning
    // "Failed To parse <json>, with default <defaultValue>" and reads `defaultValue` instead
    // (an empty default gives an empty list).
    static std::vector<T> FromJson(std::string_view json, std::string_view defaultValue);

    static void Reflect(eng::TypeBuilder<JsonWrap>& t) { t.Field("array", &JsonWrap::array); }
  };

  // The inner form of the nested readers: the outer array with each element as a JSON string.
  struct Intermediate {
    std::vector<std::string> array;

    // Each string followed by "  :  ".
    std::string ToString() const;

    static void Reflect(eng::TypeBuilder<Intermediate>& t) {
      t.Field("array", &Intermediate::array);
    }
  };

  // A JSON array of arrays of T, e.g. [[1,2],[3,4]]. Every row must read and be non-empty. On a
  // failure logs the warning of JsonWrap; a non-empty default is then read instead, an empty one
  // gives the rows read before the failure.
  template <class T>
  struct JsonWrap2 {
    std::vector<std::vector<T>> array;
    using Intermediate = KZUtils::Intermediate;

    static std::vector<std::vector<T>> FromJson(std::string_view json,
                                                std::string_view defaultValue);

    static void Reflect(eng::TypeBuilder<JsonWrap2>& t) { t.Field("array", &JsonWrap2::array); }
  };

  // As JsonWrap2, one dimension deeper: each element of the outer array is read as a JsonWrap2.
  template <class T>
  struct JsonWrap3 {
    std::vector<std::vector<std::vector<T>>> array;
    using Intermediate = KZUtils::Intermediate;

    static std::vector<std::vector<std::vector<T>>> FromJson(std::string_view json,
                                                             std::string_view defaultValue);

    static void Reflect(eng::TypeBuilder<JsonWrap3>& t) { t.Field("array", &JsonWrap3::array); }
  };

  // Calls `call` each time `interval` seconds of scaled time have gathered in `time`.
  struct Timer {
    float interval = 0;
    std::function<void()> call;
    float time = 0;

    // Adds this frame's scaled time; past the interval, takes it off and calls (once per run).
    void Run();
  };

  static inline int timeOffset = 0;

  // The object's component of type T, added when it has none.
  template <class T>
  static T* GetOrAddComponent(eng::GameObject* object) {
    if (T* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
  }

  // Where two lines cross: true, with `intersection` set, when they lie in one plane and are not
  // parallel; otherwise false with `intersection` zero.
  static bool LineLineIntersection(eng::Vector3& intersection, const eng::Vector3& linePoint1,
                                   const eng::Vector3& lineVec1, const eng::Vector3& linePoint2,
                                   const eng::Vector3& lineVec2);

  // a + (b - a) * w, not clamped.
  static eng::Vector3 LerpVec3(const eng::Vector3& a, const eng::Vector3& b, float w);

  // Whole seconds since 1970-01-01 00:00 UTC.
  static int64_t GetTimestamp();

  // The rotation looking from a toward b (world up); identity when the points coincide.
  static eng::Quaternion GetRotationBetween(const eng::Vector3& a, const eng::Vector3& b);

  static eng::Vector3 RotateAroundPoint(const eng::Vector3& point, const eng::Vector3& pivot,
                                        const eng::Quaternion& rotation);

  // The engine's critically damped smoothing per component over this frame's scaled time; the
  // caller keeps `velocity` between calls. The angle form goes the short way round, in degrees.
  static eng::Vector3 SmoothDampVec3(const eng::Vector3& start, const eng::Vector3& goal,
                                     eng::Vector3& velocity, float time);
  static eng::Vector3 SmoothDampVec3Angle(const eng::Vector3& start, const eng::Vector3& goal,
                                          eng::Vector3& velocity, float time);

  // Logs (info) the message followed by every element, each followed by ", ".
  template <class Range>
  static void LogEnumerable(std::string_view message, const Range& collection) {
    std::ostringstream text;
    text << message;
    for (const auto& e : collection)
      text << e << ", ";
    eng::Log::Info("{}", text.str());
  }
  template <class Range>
  static void LogEnumerable(const Range& collection) {
    LogEnumerable("", collection);
  }

  // A value picked with the given chances: the first whose running sum of chances reaches a
  // uniform draw in [0, 1]. The first value when the lists differ in length or no sum reaches
  // the draw; none for no values.
  template <class T>
  static std::optional<T> WeightedRandom(const std::vector<T>& values,
                                         const std::vector<float>& chances) {
    return WeightedRandom(values, chances, eng::Random::Value());
  }
  // The same with the draw given.
  template <class T>
  static std::optional<T> WeightedRandom(const std::vector<T>& values,
                                         const std::vector<float>& chances, float draw) {
    if (values.empty()) return std::nullopt;
    if (values.size() != chances.size()) return values.front();
    float sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      sum += chances[i];
      if (sum >= draw) return values[i];
    }
    return values.front();
  }

  static void Reset();

 private:
  using SmoothDampFn = float (*)(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
  static eng::Vector3 SmoothDampPerAxis(const eng::Vector3& start, const eng::Vector3& goal,
                                        eng::Vector3& velocity, float time, SmoothDampFn damp);

  static void LogParseFailure(std::string_view json, std::string_view defaultValue);
  // "[a],[b]" -> the inside of the outer array as one JSON string: ["[a],[b]"]. Empty when
  // either outer bracket is missing.
  static std::string QuoteOuterArray(std::string_view json);
  // Quotes each element of a list of arrays: [1,2],[3] -> ["[1,2]","[3]"]. With `byDepth`
  // nested arrays stay inside their element. Fails on an array that never closes.
  static std::optional<std::string> QuoteElements(std::string_view inside, bool byDepth);
  // The strings of the outer array, each an element of json, or none when that fails.
  static std::optional<std::vector<std::string>> SplitElements(std::string_view json, bool byDepth);
  // Each element of the outer array read with Inner (JsonWrap for rows, JsonWrap2 for blocks);
  // an element that reads empty fails. On a failure the warning, then the default when there is
  // one, else the elements read before it.
  template <class Inner>
  static auto ReadNested(std::string_view json, std::string_view defaultValue, bool byDepth)
      -> std::vector<decltype(Inner::FromJson(json, defaultValue))>;
};

template <class T>
std::vector<T> KZUtils::JsonWrap<T>::FromJson(std::string_view json,
                                              std::string_view defaultValue) {
  JsonWrap wrap;
  if (eng::FromJsonText(wrap, json) ||
      eng::FromJsonText(wrap, std::string("{ \"array\" : ").append(json).append(" }"))) {
    return wrap.array;
  }
  LogParseFailure(json, defaultValue);
  if (defaultValue.empty()) return {};
  return FromJson(defaultValue, "");
}

template <class T>
std::vector<std::vector<T>> KZUtils::JsonWrap2<T>::FromJson(std::string_view json,
                                                            std::string_view defaultValue) {
  return ReadNested<JsonWrap<T>>(json, defaultValue, false);
}

template <class T>
std::vector<std::vector<std::vector<T>>> KZUtils::JsonWrap3<T>::FromJson(
    std::string_view json, std::string_view defaultValue) {
  return ReadNested<JsonWrap2<T>>(json, defaultValue, true);
}

template <class Inner>
auto KZUtils::ReadNested(std::string_view json, std::string_view defaultValue, bool byDepth)
    -> std::vector<decltype(Inner::FromJson(json, defaultValue))> {
  std::vector<decltype(Inner::FromJson(json, defaultValue))> rows;
  const std::optional<std::vector<std::string>> elements = SplitElements(json, byDepth);
  bool ok = elements.has_value();
  if (ok) {
    for (const std::string& element : *elements) {
      auto row = Inner::FromJson(element, "");
      if (row.empty()) {
        ok = false;
        break;
      }
      rows.push_back(std::move(row));
    }
  }
  if (ok) return rows;
  LogParseFailure(json, defaultValue);
  if (defaultValue.empty()) return rows;
  return ReadNested<Inner>(defaultValue, "", byDepth);
}
