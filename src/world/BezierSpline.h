#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "math/Vector3.h"

// How a joint between two curves keeps its handles when the path is edited.
enum class BezierControlPointMode : int32_t { Free = 0, Aligned = 1, Mirrored = 2 };

// A path of cubic Bezier curves, the last control point of each curve the first of the next:
//
//   {"type": "BezierSpline", "points": [[0,0,0], [0,0,10], [0,0,20], [0,0,30]], "loop": false}
//
// Points are in the object's local space; 3 x curves + 1 of them. Arc-length evaluation
// (GetAccuratePoint, GetAccurateDirection) needs the table CalculateArcLenghts builds: equal steps
// of its fraction are equal distances along the path. A spline with fewer than four points, or of
// no length, is no path (IsPath).
class BezierSpline : public eng::Behaviour {
  ENG_OBJECT(BezierSpline, eng::Behaviour)

 public:
  std::vector<eng::Vector3> points;
  // Per joint; used only when the path is edited.
  std::vector<BezierControlPointMode> modes;
  bool loop = false;

  bool Loop() const { return loop; }
  int CurveCount() const;
  // The world point at curve parameter t in 0..1 (t >= 1: the end of the last curve).
  eng::Vector3 GetPoint(float t) const;
  // The world-space derivative at t.
  eng::Vector3 GetVelocity(float t) const;

  // The arc-length table of n segments.
  void CalculateArcLenghts(int n);
  // The path's length by the table; 0 before it is built.
  float GetAccurateDistance() const;
  // The first i with table[i + 1] >= d; 0 when there is none.
  int IndexOfLargestValueSmallerThan(float d) const;
  // The curve parameter at the arc-length fraction f.
  float GetProgress(float f) const;
  eng::Vector3 GetAccuratePoint(float f) const;
  eng::Vector3 GetAccurateDirection(float f) const;
  // At least one whole curve, and a table of some length.
  bool IsPath() const;

  static void Reflect(eng::TypeBuilder<BezierSpline>& t) {
    t.Field("points", &BezierSpline::points)
        .Field("modes", &BezierSpline::modes)
        .Field("loop", &BezierSpline::loop);
  }

 private:
  // The curve and local parameter for t; false without a whole curve.
  bool Curve(float t, int& curve, float& u) const;

  std::vector<float> _arcDistances;
};
