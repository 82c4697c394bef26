#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"

namespace eng {

// A call an animation makes at a moment of its clip: the method `function` on every component
// of the animated object that declares it (TypeBuilder::Method). The method's own argument kind
// picks the value passed: `int` for int (and bool, as int != 0), `float`, `string`, or `asset`
// (a resource path, loaded as the method's asset type); a method without an argument gets none.
//   {"time": 0.4, "function": "PlaySoundEffect3D", "asset": "Sounds/Footstep"}
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string function;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  std::string assetParameter;

  static void Reflect(TypeBuilder<AnimationEvent>& t) {
    t.Field("time", &AnimationEvent::time)
        .Field("function", &AnimationEvent::function)
        .Field("int", &AnimationEvent::intParameter)
        .Field("float", &AnimationEvent::floatParameter)
        .Field("string", &AnimationEvent::stringParameter)
        .Field("asset", &AnimationEvent::assetParameter);
  }
};

// An animation from content, as its length and its events (no curves are kept):
//   {"type": "AnimationClip", "length": 1.2, "loop": true, "events": [...]}
class AnimationClip : public Asset {
  ENG_OBJECT(AnimationClip, Asset)

 public:
  // Seconds; never negative.
  float Length() const { return length_ > 0 ? length_ : 0; }
  bool Loop() const { return loop_; }
  // In time order (events at the same time keep their content order).
  const std::vector<AnimationEvent>& Events() const;

  static void Reflect(TypeBuilder<AnimationClip>& t) {
    t.Field("length", &AnimationClip::length_)
        .Field("loop", &AnimationClip::loop_)
        .Field("events", &AnimationClip::events_);
  }

 private:
  AnimationClip() = default;

  float length_ = 1;
  bool loop_ = false;
  // Sorted on first read (content lists them as authors add them).
  mutable std::vector<AnimationEvent> events_;
  mutable bool sorted_ = false;
};

}  // namespace eng
