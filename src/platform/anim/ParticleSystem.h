#pragma once

#include "anim/Mesh.h"
#include "engine/AssetRef.h"
#include "engine/Component.h"

namespace eng {

// An effect that emits particles (smoke, sparks, glass shards), kept as its playback state and
// its settings; no particle is simulated.
//
// A playing system emits for `duration` seconds (for ever when `looping`), and its last particles
// live `startLifetime` seconds more; after that a non-looping system has stopped by itself. Time
// is scaled time, or unscaled with `useUnscaledTime`. With `playOnAwake` it plays each time it
// becomes active; deactivating it stops it and clears its particles. Play and Stop act on the
// systems below it too, as effects are built of several.
class ParticleSystem : public Component {
  ENG_OBJECT(ParticleSystem, Component)

 public:
  ParticleSystem() = default;

  // Starts from the beginning; a paused system goes on from where it was.
  void Play(bool withChildren = true);
  // Stops emitting and clears the particles at once.
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);

  // Played and not yet stopped (by Stop or by running out); false while paused.
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  // Playing and still within its emission time.
  bool IsEmitting() const;
  // Seconds since it was played.
  float PlaybackTime() const { return static_cast<float>(time_); }

  float Duration() const { return duration_; }
  bool Looping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  float StartLifetime() const { return startLifetime_; }
  bool UseUnscaledTime() const { return useUnscaledTime_; }

  // Emission: particles per second times the multiplier.
  bool EmissionEnabled() const { return emissionEnabled_; }
  void SetEmissionEnabled(bool on) { emissionEnabled_ = on; }
  float EmissionRate() const { return emissionRate_; }
  float EmissionRateMultiplier() const { return emissionRateMultiplier_; }
  void SetEmissionRateMultiplier(float multiplier) { emissionRateMultiplier_ = multiplier; }

  // The mesh particles are emitted from; null for the system's own shape.
  Mesh* ShapeMesh() const { return shapeMesh_.Get(); }
  void SetShapeMesh(Mesh* mesh);

  // Moves the system's clock on by `seconds` (the effect system does it each frame).
  void Advance(double seconds);

  static void Reflect(TypeBuilder<ParticleSystem>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };

  template <class Action>
  void ForSelfAndChildren(bool withChildren, Action action);

  float duration_ = 5;
  bool looping_ = true;
  bool playOnAwake_ = true;
  float startLifetime_ = 5;
  bool useUnscaledTime_ = false;
  bool emissionEnabled_ = true;
  float emissionRate_ = 10;
  float emissionRateMultiplier_ = 1;
  AssetRef<Mesh> shapeMesh_;

  State state_ = State::Stopped;
  double time_ = 0;
};

}  // namespace eng
