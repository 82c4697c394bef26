#pragma once

#include <string>

class Actor;

// A short animated reaction (a flinch when hit) that holds an actor's movement, behaviour and
// turning while it plays.
class Interruption {
 public:
  bool done = false;
  // The animator trigger played.
  std::string trigger;

  Interruption() = default;
  Interruption(float waitTime, std::string animation)
      : trigger(std::move(animation)), _time(waitTime) {}
  virtual ~Interruption() = default;

  virtual void Play(Actor& actor);
  // Finishes in the update in which the accumulated time reaches the duration.
  virtual void Update(float deltaTime, Actor& actor);
  virtual void Finish(Actor& actor);

  float Duration() const { return _time; }

 protected:
  float _time = 0.2f;
  float _progress = 0.0f;
};
