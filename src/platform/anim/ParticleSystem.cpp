/*
 * Runs the playback clock of particle effects. A system registered with the engine walks the live
 * components on each tween step and calls Advance, which adds to the time of playing ones and
 * stops a non-looping one once it has run out. Play, Stop and Pause only change the state and time
 * that Advance and IsEmitting read. OnEnable and OnDisable put a component on the live list and
 * take it off, so a disabled effect gets no time.
 */
#include "anim/ParticleSystem.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/LiveComponents.h"
#include "engine/Time.h"

ENG_REGISTER(eng::ParticleSystem);

namespace eng {
namespace {

// Advances the effects after routines, beside the tweens, in the time each one runs on.
class ParticleClock : public EngineSystem {
 public:
  int Order() const override { return 110; }
  void OnTweens() override {
    for (ParticleSystem* p : LiveComponents<ParticleSystem>::All())
      p->Advance(p->UseUnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
  }
};

ParticleClock particleClock;
// The comma expression registers the clock during static initialisation; the clock is defined just
// above, so it is already constructed by then.
const bool kClock = (Engine::AddSystem(&particleClock), true);
}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration_)
      .Field("looping", &ParticleSystem::looping_)
      .Field("playOnAwake", &ParticleSystem::playOnAwake_)
      .Field("startLifetime", &ParticleSystem::startLifetime_)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime_)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled_)
      .Field("emissionRate", &ParticleSystem::emissionRate_)
      .Field("emissionRateMultiplier", &ParticleSystem::emissionRateMultiplier_)
      .Field("shapeMesh", &ParticleSystem::shapeMesh_);
}

template <class Action>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Action action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true))
    action(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // Only a paused system keeps its time. Calling Play on one that is already playing restarts it
    // from 0.
    if (p.state_ != State::Paused) p.time_ = 0;
    p.state_ = State::Playing;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    p.state_ = State::Stopped;
    p.time_ = 0;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // A stopped system stays stopped, so a later Play starts it at 0 instead of resuming.
    if (p.state_ == State::Playing) p.state_ = State::Paused;
  });
}

bool ParticleSystem::IsEmitting() const {
  return state_ == State::Playing && emissionEnabled_ && (looping_ || time_ < duration_);
}

void ParticleSystem::SetShapeMesh(Mesh* mesh) {
  shapeMesh_ = mesh != nullptr ? AssetRef<Mesh>(mesh->Path()) : AssetRef<Mesh>();
}

void ParticleSystem::Advance(double seconds) {
  if (state_ != State::Playing) return;
  time_ += seconds;
  // The last particles outlive emission: with duration 5 and lifetime 5, emission ends at 5
  // seconds but the state stays Playing until 10. A negative lifetime counts as 0, so it can't cut
  // the duration short.
  if (!looping_ && time_ >= static_cast<double>(duration_) + std::max(startLifetime_, 0.0f)) {
    state_ = State::Stopped;
    time_ = 0;
  }
}

void ParticleSystem::OnEnable() {
  LiveComponents<ParticleSystem>::Add(this);
  // Passes false so that the playOnAwake flag of this system starts only this system.
  if (playOnAwake_) Play(false);
}

void ParticleSystem::OnDisable() {
  LiveComponents<ParticleSystem>::Remove(this);
  state_ = State::Stopped;
  time_ = 0;
}

}  // namespace eng
