/*
 * Hands out the level's covers at random and the positions of its exits. A cover leaves the list
 * when GetCover or UseCover takes it, and only CollectPOI, which rebuilds the lists from the
 * objects below, refills it here.
 */
#include "world/POIPoints.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"

ENG_REGISTER(POIPoints)

CoverPoint* POIPoints::GetCover() {
  // A cover removed from the level reads empty; it is no cover to hand out.
  std::erase_if(cover, [](const eng::Ref<CoverPoint>& c) { return !c; });
  if (cover.empty()) return nullptr;
  // The index must stay below the size: with 3 covers it is 0, 1 or 2.
  const auto index = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(cover.size())));
  CoverPoint* taken = cover[index].Get();
  cover.erase(cover.begin() + static_cast<std::ptrdiff_t>(index));
  return taken;
}

void POIPoints::UseCover(CoverPoint* point) {
  std::erase_if(cover, [point](const eng::Ref<CoverPoint>& c) { return c.Get() == point; });
}

bool POIPoints::IsCoverAvailable(const CoverPoint* point) const {
  // Without the null test, the empty entry of a removed cover would match a null point.
  return point != nullptr && std::any_of(cover.begin(), cover.end(),
                                         [point](const auto& c) { return c.Get() == point; });
}

const std::vector<eng::Vector3>& POIPoints::GetExits() {
  // A flag marks the work as done, so a level without exits is not scanned again on each call.
  if (!_exitsKnown) {
    _exitsKnown = true;
    for (const eng::Ref<ExitPoint>& exit : exits) {
      if (exit) _exits.push_back(exit->GetTransform()->Position());
    }
  }
  return _exits;
}

void POIPoints::CollectPOI() {
  points.clear();
  if (const eng::Transform* poi = GetTransform()->Find("POI")) {
    for (PointOfInterest* point : poi->GetComponentsInChildren<PointOfInterest>(true))
      points.emplace_back(point);
  }
  cover.clear();
  for (CoverPoint* point : GetComponentsInChildren<CoverPoint>(true))
    cover.emplace_back(point);
  exits.clear();
  for (ExitPoint* point : GetComponentsInChildren<ExitPoint>(true)) {
    if (!point->exclusiveToObjective) exits.emplace_back(point);
  }
}
