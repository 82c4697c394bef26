#pragma once

#include <string_view>

#include "math/Matrix4x4.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

namespace eng {
class Component;
}

// Reading a transform matrix back into its parts, and a layer test.
class MatrixExtensions {
 public:
  // The component's object is on the layer of that name (never for an unknown name).
  static bool CheckLayer(const eng::Component* component, std::string_view layerName);

  // The rotation that looks along column 2 with column 1 up.
  static eng::Quaternion ExtractRotation(const eng::Matrix4x4& m);
  // Column 3.
  static eng::Vector3 ExtractPosition(const eng::Matrix4x4& m);
  // The lengths of columns 0 to 2.
  static eng::Vector3 ExtractScale(const eng::Matrix4x4& m);
};
