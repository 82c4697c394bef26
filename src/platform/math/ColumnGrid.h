#pragma once

#include <cstddef>

namespace eng {

// A lattice of vertical columns on the ground plane, for scans that ask the same question at every
// point of a grid: column (x, z) stands at (X(x), Z(z)) and answers sit at Index(x, z).
struct ColumnGrid {
  // The column (0, 0).
  float x0 = 0;
  float z0 = 0;
  // Spacing between neighbouring columns, along both axes.
  float step = 1;
  int width = 0;
  int depth = 0;

  float X(int x) const { return x0 + static_cast<float>(x) * step; }
  float Z(int z) const { return z0 + static_cast<float>(z) * step; }
  size_t Index(int x, int z) const {
    return static_cast<size_t>(z) * static_cast<size_t>(width) + static_cast<size_t>(x);
  }
  size_t Count() const {
    return width > 0 && depth > 0 ? static_cast<size_t>(width) * static_cast<size_t>(depth) : 0;
  }
};

}  // namespace eng
