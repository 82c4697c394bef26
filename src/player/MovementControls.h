#pragma once

#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "input/Finger.h"
#include "math/Vector2.h"

// Turns one dragging finger into the camera input axes "CameraX" and "CameraY" (degrees per
// frame), with edge scrolling: a finger resting in the left or right sixth of the screen keeps
// turning the view. The controls own it and install GetAxisCustom as the camera input hook.
class MovementControls {
 public:
  // Every one-finger frame: the edge-scroll side and the drag.
  static inline eng::Event<float, eng::Vector2> onScrolling;

  // Finger movement on the reference screen to degrees.
  float moveSpeedMultiplier = 0.02f;

  MovementControls();
  virtual ~MovementControls() = default;

  // `fingers` is the controls' filtered list; the axes drop to zero only once no finger at all
  // is down (the touch layer's fingers, those started over the interface left out).
  virtual void Update(float deltaTime, const std::vector<eng::Finger>& fingers);
  // "CameraX" reads the x axis; any other name the y axis.
  virtual float GetAxisCustom(std::string_view axisName) const;
  // The level is won: the view stops turning.
  void OnGameEnd() { _axis = {}; }

  eng::Vector2 Axis() const { return _axis; }

  static void Reset();

 protected:
  eng::Vector2 _axis;
  float _sensitivity = 1;
  float _sideScrollSpeed = 0;
  float _sideWidth = 0;
};
