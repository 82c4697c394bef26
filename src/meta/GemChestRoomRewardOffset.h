#pragma once

#include <vector>

#include "engine/Asset.h"
#include "engine/Reflection.h"
#include "math/Vector3.h"

// The layout of the gem chest room's cases, one record per case position: where the price icon,
// the price, the reward icon with its holder and the reward text sit, and their sizes.
class GemChestRoomRewardOffset : public eng::Asset {
  ENG_OBJECT(GemChestRoomRewardOffset, eng::Asset)

 public:
  struct Data {
    eng::Vector3 parentPos;
    eng::Vector3 parentScale = eng::Vector3::one();
    eng::Vector3 iconPos;
    eng::Vector3 iconScale = eng::Vector3::one();
    eng::Vector3 ciconPos;
    eng::Vector3 ciconScale = eng::Vector3::one();
    eng::Vector3 ctextPos;
    float ctextFont = 14;
    eng::Vector3 textPos;
    float textFont = 14;

    static void Reflect(eng::TypeBuilder<Data>& t) {
      t.Field("parentPos", &Data::parentPos)
          .Field("parentScale", &Data::parentScale)
          .Field("iconPos", &Data::iconPos)
          .Field("iconScale", &Data::iconScale)
          .Field("ciconPos", &Data::ciconPos)
          .Field("ciconScale", &Data::ciconScale)
          .Field("ctextPos", &Data::ctextPos)
          .Field("ctextFont", &Data::ctextFont)
          .Field("textPos", &Data::textPos)
          .Field("textFont", &Data::textFont);
    }
  };

  static constexpr int kPositions = 6;

  std::vector<Data> data;

  // Stores the record of a position, growing the list to it; an index below 0 is ignored.
  void Save(int index, const Data& record);
  // The record of a position; a default one for a position the asset does not hold.
  Data Load(int index) const;

  static void Reflect(eng::TypeBuilder<GemChestRoomRewardOffset>& t) {
    t.Field("data", &GemChestRoomRewardOffset::data);
  }
};
