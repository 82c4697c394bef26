// The remote configuration as the publisher SDK serves or caches it: a document whose
// game_settings become the game's configuration record, and the JSON texts that record carries
// (level lists, the world structure, prices, limits, skins, epic guns). The input is tried both
// as the whole document and as each of the texts, so the fuzzer reaches the texts' readers
// without having to escape them into a string.

#include "FuzzSupport.h"
#include "core/save/RecordStore.h"
#include "engine/Json.h"
#include "engine/ResetRegistry.h"
#include "engine/Serializer.h"
#include "meta/EpicGunTable.h"
#include "meta/PurchasesConfig.h"
#include "meta/SkinConfig.h"
#include "meta/UpgradesMinMax.h"
#include "monetization/TelvKitGameConfig.h"
#include "world/WorldInfo.h"

namespace {

template <class T>
void Read(const std::string& text) {
  RecordStore::ParseJson<T>(text, [](bool ok, std::optional<T> value) {
    if (ok && !value) fuzz::Broken("a read succeeded without a record");
    if (value) (void)eng::ToJson(*value).dump(-1, ' ', false, eng::Json::error_handler_t::replace);
  });
}

void ReadTexts(const TelvKitGameConfig& config) {
  for (const std::string* levels :
       {&config.levels_general, &config.levels_new_set, &config.levels_automatic,
        &config.levels_bosses, &config.levels_explosive})
    Read<WorldInfo::Levels>(*levels);
  RecordStore::ParseJson<WorldInfo::Structure>(config.worlds_structure,
                                               [](bool, std::optional<WorldInfo::Structure> value) {
                                                 (void)(value && value->IsPlayable());
                                               });
  Read<PurchasesConfig>(config.upgrades_prices);
  Read<UpgradesMinMax>(config.upgrades_min_max);
  Read<SkinConfig>(config.skins_config);
  Read<EpicGunTable>(config.epic_chest_room_guns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::ResetRegistry::ResetAll();
  fuzz::Quiet();
  const std::string text(fuzz::Text(data, size));

  TelvKitGameConfig config;
  if (const std::optional<eng::Json> document = eng::ParseJson(text)) {
    if (document->is_object()) {
      const auto settings = document->find("game_settings");
      if (settings != document->end()) eng::FromJson(config, *settings);
    }
    // What the stand-in caches is the document written out; it must read back.
    if (!eng::ParseJson(document->dump(-1, ' ', false, eng::Json::error_handler_t::replace)))
      fuzz::Broken("a document written out does not read back");
  }
  ReadTexts(config);

  TelvKitGameConfig raw;
  for (std::string* field :
       {&raw.levels_general, &raw.levels_new_set, &raw.levels_automatic, &raw.levels_bosses,
        &raw.levels_explosive, &raw.worlds_structure, &raw.upgrades_prices, &raw.upgrades_min_max,
        &raw.skins_config, &raw.epic_chest_room_guns})
    *field = text;
  ReadTexts(raw);
  return 0;
}
