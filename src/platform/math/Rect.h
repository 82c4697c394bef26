#pragma once

#include <iosfwd>

#include "math/Vector2.h"

namespace eng {

// An axis-aligned 2D rectangle from its minimum corner (x, y) and its size. Default-constructed
// to all zero. Contains includes the minimum edges and excludes the maximum ones.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height)
      : x(x), y(y), width(width), height(height) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect zero() { return {}; }
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {XMin(), YMin()}; }
  constexpr Vector2 Max() const { return {XMax(), YMax()}; }
  constexpr Vector2 Position() const { return {x, y}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Edge setters keep the opposite edge where it is.
  constexpr void SetXMin(float value) {
    width = XMax() - value;
    x = value;
  }
  constexpr void SetYMin(float value) {
    height = YMax() - value;
    y = value;
  }
  constexpr void SetXMax(float value) { width = value - x; }
  constexpr void SetYMax(float value) { height = value - y; }
  constexpr void SetPosition(const Vector2& p) {
    x = p.x;
    y = p.y;
  }
  constexpr void SetSize(const Vector2& s) {
    width = s.x;
    height = s.y;
  }
  // Moves the rectangle, keeping its size.
  constexpr void SetCenter(const Vector2& c) {
    x = c.x - width * 0.5f;
    y = c.y - height * 0.5f;
  }

  constexpr bool Contains(const Vector2& point) const {
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
  }
  // True when the interiors overlap; rectangles that only touch do not.
  constexpr bool Overlaps(const Rect& other) const {
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() &&
           other.YMin() < YMax();
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace eng
