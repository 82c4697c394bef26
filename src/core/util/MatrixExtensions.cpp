/*
 * Takes a transform matrix apart by its columns and tests an object's layer by name. The three
 * extractors share one helper that drops a column's fourth component, and none of them keeps
 * state.
 */
#include "core/util/MatrixExtensions.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "math/Vector4.h"

using namespace eng;

namespace {
Vector3 Column(const Matrix4x4& m, int index) {
  const Vector4 c = m.GetColumn(index);
  return {c.x, c.y, c.z};
}
}  // namespace

bool MatrixExtensions::CheckLayer(const Component* component, std::string_view layerName) {
  if (component == nullptr) return false;
  const int layer = ProjectSettings::NameToLayer(layerName);
  // A negative number marks an unknown name, so it must fail before the comparison.
  return layer >= 0 && component->GetGameObject()->Layer() == layer;
}

Quaternion MatrixExtensions::ExtractRotation(const Matrix4x4& m) {
  return Quaternion::LookRotation(Column(m, 2), Column(m, 1));
}

Vector3 MatrixExtensions::ExtractPosition(const Matrix4x4& m) {
  return Column(m, 3);
}

Vector3 MatrixExtensions::ExtractScale(const Matrix4x4& m) {
  // A length has no sign, so an axis scaled by -2 reads back as 2.
  return {Column(m, 0).Magnitude(), Column(m, 1).Magnitude(), Column(m, 2).Magnitude()};
}
