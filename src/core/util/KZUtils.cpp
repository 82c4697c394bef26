/*
 * Finds the element boundaries of nested JSON arrays for the header's templates, and supplies
 * vector, rotation and timer helpers. SplitElements drives the JSON path through QuoteOuterArray
 * and QuoteElements, turning each inner array into a string that the templates then read one by
 * one. The two SmoothDamp forms share SmoothDampPerAxis and differ only in the damping function
 * passed.
 */
#include "core/util/KZUtils.h"

#include <cmath>

#include "engine/Json.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "math/Mathf.h"

using namespace eng;

namespace {
// Registers Reset during static initialisation; the comma expression only gives the constant its
// value.
const bool kKZUtilsReset = (ResetRegistry::Add(&KZUtils::Reset), true);
}  // namespace

void KZUtils::Reset() {
  timeOffset = 0;
}

std::string KZUtils::Intermediate::ToString() const {
  std::string text;
  for (const std::string& s : array)
    text.append(s).append("  :  ");
  return text;
}

void KZUtils::Timer::Run() {
  time += Time::DeltaTime();
  if (time > interval) {
    // Subtracting keeps the remainder: with an interval of 1, a time of 1.25 calls and carries
    // 0.25 over, while 2.5 calls now and again on the next run.
    time -= interval;
    if (call) call();
  }
}

void KZUtils::LogParseFailure(std::string_view json, std::string_view defaultValue) {
  Log::Warning("Failed To parse {}, with default {}", json, defaultValue);
}

std::string KZUtils::QuoteOuterArray(std::string_view json) {
  const size_t first = json.find('[');
  const size_t last = json.rfind(']');
  if (first == std::string_view::npos || last == std::string_view::npos || last < first) return {};
  std::string text(json);
  // The closing quote goes in first, because inserting at the front would shift `last`.
  text.insert(last, 1, '"');
  text.insert(first + 1, 1, '"');
  return text;
}

std::optional<std::string> KZUtils::QuoteElements(std::string_view inside, bool byDepth) {
  // Scanning on past each closing quote, so every element is quoted once and the text always
  // comes to an end.
  std::string text;
  text.reserve(inside.size() + 8);
  int depth = 0;
  for (const char c : inside) {
    if (c == '[') {
      if (depth == 0) text += '"';
      // Without byDepth the depth stays at 1 and the first ] ends the element. With it, [[1],[2]]
      // counts 1, 2, 1, 2, 1, 0 and is quoted whole.
      if (depth == 0 || byDepth) ++depth;
      text += c;
    } else if (c == ']' && depth > 0) {
      text += c;
      if (--depth == 0) text += '"';
    } else {
      text += c;
    }
  }
  if (depth != 0) return std::nullopt;
  return text;
}

// For [[1,2],[3]] the outer array first becomes the single string [1,2],[3], which is then quoted
// and read as the two strings [1,2] and [3].
std::optional<std::vector<std::string>> KZUtils::SplitElements(std::string_view json,
                                                               bool byDepth) {
  Intermediate outer;
  const std::string wrapped = "{ \"array\" : " + QuoteOuterArray(json) + " }";
  // A missing outer bracket leaves no value after the colon, so the read fails here.
  if (!FromJsonText(outer, wrapped) || outer.array.size() != 1) return std::nullopt;
  const std::optional<std::string> quoted = QuoteElements(outer.array.front(), byDepth);
  if (!quoted) return std::nullopt;
  std::vector<std::string> elements = JsonWrap<std::string>::FromJson("[" + *quoted + "]", "");
  // An empty outer array ends here too and counts as a failure.
  if (elements.empty()) return std::nullopt;
  return elements;
}

bool KZUtils::LineLineIntersection(Vector3& intersection, const Vector3& linePoint1,
                                   const Vector3& lineVec1, const Vector3& linePoint2,
                                   const Vector3& lineVec2) {
  const Vector3 offset = linePoint2 - linePoint1;
  const Vector3 cross = Vector3::Cross(lineVec1, lineVec2);
  const Vector3 crossOffset = Vector3::Cross(offset, lineVec2);
  // The triple product is zero when the offset lies in the plane of both directions.
  const float planarFactor = Vector3::Dot(offset, cross);
  // In one plane, and not parallel.
  if (std::fabs(planarFactor) < 0.0001f && cross.SqrMagnitude() > 0.0001f) {
    // The lines are endless, so s may be negative or above 1. From (0,0,0) along (1,0,0) and from
    // (2,-1,0) along (0,1,0), s is 2 and the crossing (2,0,0).
    const float s = Vector3::Dot(crossOffset, cross) / cross.SqrMagnitude();
    intersection = linePoint1 + lineVec1 * s;
    return true;
  }
  intersection = Vector3::zero();
  return false;
}

Vector3 KZUtils::LerpVec3(const Vector3& a, const Vector3& b, float w) {
  return Vector3::LerpUnclamped(a, b, w);
}

int64_t KZUtils::GetTimestamp() {
  return static_cast<int64_t>(std::floor(Time::UtcNow()));
}

Quaternion KZUtils::GetRotationBetween(const Vector3& a, const Vector3& b) {
  const Vector3 direction = b - a;
  if (Mathf::Approximately(direction.SqrMagnitude(), 0)) return Quaternion::identity();
  return Quaternion::LookRotation(direction, Vector3::up());
}

Vector3 KZUtils::RotateAroundPoint(const Vector3& point, const Vector3& pivot,
                                   const Quaternion& rotation) {
  // The offset from the pivot is turned, then moved back: (2,0,0) turned 180 degrees about y
  // around (1,0,0) lands on (0,0,0).
  return rotation * (point - pivot) + pivot;
}

Vector3 KZUtils::SmoothDampVec3(const Vector3& start, const Vector3& goal, Vector3& velocity,
                                float time) {
  return SmoothDampPerAxis(start, goal, velocity, time, &Mathf::SmoothDamp);
}

Vector3 KZUtils::SmoothDampVec3Angle(const Vector3& start, const Vector3& goal, Vector3& velocity,
                                     float time) {
  return SmoothDampPerAxis(start, goal, velocity, time, &Mathf::SmoothDampAngle);
}

Vector3 KZUtils::SmoothDampPerAxis(const Vector3& start, const Vector3& goal, Vector3& velocity,
                                   float time, SmoothDampFn damp) {
  const float dt = Time::DeltaTime();
  // Infinity means no speed cap, and each call updates its own component of the caller's velocity
  // in place.
  return {damp(start.x, goal.x, velocity.x, time, Mathf::kInfinity, dt),
          damp(start.y, goal.y, velocity.y, time, Mathf::kInfinity, dt),
          damp(start.z, goal.z, velocity.z, time, Mathf::kInfinity, dt)};
}
