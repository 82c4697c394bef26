#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "world/CoverPoint.h"
#include "world/ExitPoint.h"
#include "world/PointOfInterest.h"

// The places of a level that its people go to, on the level object: plain points, covers and the
// level's general exits. The covers still free are the cover list itself: taking one removes it.
class POIPoints : public eng::Behaviour {
  ENG_OBJECT(POIPoints, eng::Behaviour)

 public:
  std::vector<eng::Ref<PointOfInterest>> points;
  std::vector<eng::Ref<CoverPoint>> cover;
  std::vector<eng::Ref<ExitPoint>> exits;

  // The covers still free (the cover list itself).
  const std::vector<eng::Ref<CoverPoint>>& UntakenCover() const { return cover; }
  // A uniformly random free cover, taken; null when none is free.
  CoverPoint* GetCover();
  bool HasFreeCover() const { return !cover.empty(); }
  void UseCover(CoverPoint* point);
  bool IsCoverAvailable(const CoverPoint* point) const;
  // The exits' positions in list order, as they were at the first call.
  const std::vector<eng::Vector3>& GetExits();

  // Editor tool: the points below the child "POI", every cover below this object and every exit
  // below it that is not an objective's own.
  void CollectPOI();
  // No entry is missing.
  template <class T>
  static bool IsListValid(const std::vector<eng::Ref<T>>& list) {
    for (const eng::Ref<T>& entry : list) {
      if (!entry) return false;
    }
    return true;
  }

  static void Reflect(eng::TypeBuilder<POIPoints>& t) {
    t.Field("points", &POIPoints::points)
        .Field("cover", &POIPoints::cover)
        .Field("exits", &POIPoints::exits);
  }

 private:
  std::vector<eng::Vector3> _exits;
  bool _exitsKnown = false;
};
