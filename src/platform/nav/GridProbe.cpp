/*
 * Answers whole-grid ground and obstacle questions by asking the single-column virtuals once per
 * column, so a probe that implements only those two can already serve a grid scan.
 */
#include "nav/GridProbe.h"

#include <cmath>

namespace eng {

void GridProbe::CastDownColumns(const ColumnGrid& columns, float top, float distance, int layerMask,
                                std::vector<GroundHit>& hits, std::vector<uint8_t>& found) const {
  // Assigning resets every entry, so buffers reused from an earlier call carry no old hits over.
  hits.assign(columns.Count(), GroundHit{});
  found.assign(columns.Count(), 0);
  for (int z = 0; z < columns.depth; ++z)
    for (int x = 0; x < columns.width; ++x) {
      const size_t i = columns.Index(x, z);
      found[i] = CastDown({columns.X(x), top, columns.Z(z)}, distance, layerMask, hits[i]) ? 1 : 0;
    }
}

void GridProbe::OverlapColumns(const ColumnGrid& columns, const std::vector<float>& bottoms,
                               float rise, float radius, int layerMask,
                               std::vector<uint8_t>& blocked) const {
  blocked.assign(columns.Count(), 0);
  for (int z = 0; z < columns.depth; ++z)
    for (int x = 0; x < columns.width; ++x) {
      const size_t i = columns.Index(x, z);
      // A column with a NaN or infinite bottom keeps the 0 assigned above and costs no query.
      if (!std::isfinite(bottoms[i])) continue;
      const Vector3 bottom{columns.X(x), bottoms[i], columns.Z(z)};
      blocked[i] = Overlaps(bottom, bottom + Vector3::up() * rise, radius, layerMask) ? 1 : 0;
    }
}

}  // namespace eng
