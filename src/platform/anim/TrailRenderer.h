#pragma once

#include "anim/Renderer.h"

namespace eng {

// The fading trail a moving object leaves (bullets, rockets). Only its switches are kept: whether
// it shows (`enabled`), whether it lays new trail (`emitting`), and how long trail lasts.
class TrailRenderer : public Renderer {
  ENG_OBJECT(TrailRenderer, Renderer)

 public:
  TrailRenderer() = default;

  bool Emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }
  // Seconds a piece of trail lasts.
  float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetWidth(float start, float end);
  // Forgets the trail laid so far.
  void Clear() { ++clears_; }
  int ClearCount() const { return clears_; }

  // A point at the object: the trail itself is not kept.
  Bounds GetLocalBounds() const override { return Bounds(); }

  static void Reflect(TypeBuilder<TrailRenderer>& t) {
    t.Field("emitting", &TrailRenderer::emitting_)
        .Field("time", &TrailRenderer::time_)
        .Field("startWidth", &TrailRenderer::startWidth_)
        .Field("endWidth", &TrailRenderer::endWidth_);
  }

 private:
  bool emitting_ = true;
  float time_ = 5;
  float startWidth_ = 1;
  float endWidth_ = 1;
  int clears_ = 0;
};

}  // namespace eng
