#pragma once

namespace eng {

// A module of the platform that takes part in the frame (input, physics, tweens, cameras). The
// engine calls every registered system at fixed points of the frame, in ascending Order().
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  // 1. Fingers and keys for this frame.
  virtual void OnInput() {}
  // 2. After the fixed-update calls of each fixed step: step the world, deliver contacts.
  virtual void OnFixedStep(float stepSeconds) { (void)stepSeconds; }
  // 5. After routines: advance tweens and delayed calls.
  virtual void OnTweens() {}
  // 6. After the late-update calls, before the before-render calls.
  virtual void OnLateUpdate() {}
  // 7. After deferred destroys and a scene switch.
  virtual void OnEndOfFrame() {}
};

}  // namespace eng
