/*
 * Supplies the built-in text of the JSON-valued fields. Each constant is a run of raw string
 * literals that the compiler joins with nothing between them, so a comma separating two pieces has
 * to stand inside a literal, before its closing mark. The constructor copies the constants into
 * std::string members, so reading a remote object over one instance leaves them untouched and the
 * next new instance starts from the built-in text again. The level documents share one form:
 * m_keys and m_values run in parallel, so the first list belongs to key 1, the second to key 2 and
 * the third to key 3.
 */
#include "monetization/TelvKitGameConfig.h"

namespace {

// Three worlds of 15 slots (0 Normal, 1 Boss, 2 Automatic).
constexpr const char* kWorldsStructure =
    R"({"worlds":[{"structure":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]},)"
    R"({"structure":[0,0,0,0,0,0,0,2,0,0,0,0,0,0,1]},)"
    R"({"structure":[0,0,0,0,2,0,0,0,0,2,0,0,0,0,1]}]})";

// Level lists: world type (1 Bakery, 2 Gas_Station, 3 Port) -> level names, in play order.
constexpr const char* kLevelsGeneral =
    R"({"m_keys":[1,2,3],"m_values":[)"
    R"({"list":["Level_1_1","Level_1_2","Level_1_3","Level_1_4","Level_1_5","Level_1_6",)"
    R"("Level_1_7","Level_1_8","Level_1_9","Level_1_11","Level_1_12","Level_1_13","Level_1_14",)"
    R"("Level_1_15"]},)"
    R"({"list":["Level_2_1","Level_2_105","Level_2_109","Level_2_507","Level_2_506","Level_2_107",)"
    R"("Level_2_2","Level_2_503","Level_2_508","Level_2_103","Level_2_106","Level_2_108",)"
    R"("Level_2_509","Level_2_505"]},)"
    R"({"list":["Level_3_510","Level_3_504","Level_3_102","Level_3_508","Level_3_101",)"
    R"("Level_3_109","Level_3_501","Level_3_502","Level_3_505","Level_3_506","Level_3_507",)"
    R"("Level_3_509","Level_3_103","Level_3_100"]}]})";

// The same form as the general lists, but the lengths differ by world: 15, 10 and 16 names,
// against 14 for each world there. No name occurs in both documents, so the two sets can be joined
// without repeating a level. Keep it that way when moving a level: take it out of one document
// before adding it to the other.
constexpr const char* kLevelsNewSet =
    R"({"m_keys":[1,2,3],"m_values":[)"
    R"({"list":["Level_1_10","Level_1_100","Level_1_101","Level_1_102","Level_1_103",)"
    R"("Level_1_104","Level_1_105","Level_1_106","Level_1_501","Level_1_502","Level_1_503",)"
    R"("Level_1_504","Level_1_505","Level_1_506","Level_1_507"]},)"
    R"({"list":["Level_2_110","Level_2_111","Level_2_112","Level_2_113","Level_2_501",)"
    R"("Level_2_502","Level_2_510","Level_2_511","Level_2_512","Level_2_513"]},)"
    R"({"list":["Level_3_1","Level_3_104","Level_3_105","Level_3_106","Level_3_107","Level_3_108",)"
    R"("Level_3_110","Level_3_111","Level_3_112","Level_3_113","Level_3_114","Level_3_503",)"
    R"("Level_3_511","Level_3_512","Level_3_513","Level_3_514"]}]})";

// Unlike the new set, these lists introduce no levels of their own: each name also stands in the
// general or the new-set document. Level_1_10, for example, comes from the new set and Level_1_11
// from the general lists. Renaming a level therefore means changing it here too. The worlds have
// 11, 11 and 10 names.
constexpr const char* kLevelsAutomatic =
    R"({"m_keys":[1,2,3],"m_values":[)"
    R"({"list":["Level_1_10","Level_1_100","Level_1_102","Level_1_11","Level_1_12","Level_1_13",)"
    R"("Level_1_14","Level_1_15","Level_1_3","Level_1_6","Level_1_9"]},)"
    R"({"list":["Level_2_1","Level_2_103","Level_2_105","Level_2_106","Level_2_107","Level_2_108",)"
    R"("Level_2_2","Level_2_501","Level_2_502","Level_2_503","Level_2_505"]},)"
    R"({"list":["Level_3_100","Level_3_101","Level_3_102","Level_3_103","Level_3_105",)"
    R"("Level_3_502","Level_3_503","Level_3_505","Level_3_506","Level_3_507"]}]})";

// Three bosses for each world, not in number order everywhere: world 1 begins with Boss_1_2 and
// world 3 counts down from Boss_3_3. Sorting the names would change the sequence. Each world in
// the built-in structure has one boss slot, its last.
constexpr const char* kLevelsBosses = R"({"m_keys":[1,2,3],"m_values":[)"
                                      R"({"list":["Boss_1_2","Boss_1_1","Boss_1_3"]},)"
                                      R"({"list":["Boss_2_1","Boss_2_2","Boss_2_3"]},)"
                                      R"({"list":["Boss_3_3","Boss_3_2","Boss_3_1"]}]})";

// Only the AWP (1001) and the M4A1 (1002); both have Damage (1) and Stability (3) price lists.
constexpr const char* kUpgradesPrices =
    R"({"items":[)"
    R"({"gun":1001,"upgrades":[)"
    R"({"type":1,"prices":[250,500,750,1000,1250,1500,1750,2000,2250,2500]},)"
    R"({"type":3,"prices":[250,500,750,1000,1250,1500,1750,2000,2250,2500]}],)"
    R"("purchases":[{"id":"awp_improved_scope","level":0,"price":2500},)"
    R"({"id":"awp_basic_mag","level":1,"price":1000},)"
    R"({"id":"awp_basic_mag","level":2,"price":2500},)"
    R"({"id":"awp_basic_mag","level":3,"price":5000},)"
    R"({"id":"awp_silencer","level":0,"price":10000}],)"
    R"("upgrade_order":"awp_improved_scope,awp_silencer,awp_basic_mag"},)"
    R"({"gun":1002,"upgrades":[)"
    R"({"type":1,"prices":[250,500,750,1000,1250,1500,1750,2000,2250,2500]},)"
    R"({"type":3,"prices":[250,500,750,1000,1250,1500,1750,2000,2250,2500]}],)"
    R"("purchases":[{"id":"m4a1_basic_mag","level":1,"price":2500},)"
    R"({"id":"m4a1_basic_mag","level":2,"price":5000},)"
    R"({"id":"m4a1_basic_mag","level":3,"price":10000}],)"
    R"("upgrade_order":"m4a1_basic_mag"}]})";

// Upgrade type with the stat's real value at the bottom and the top of the scale. Nothing reads
// it: the limits in force are the game's own table.
constexpr const char* kUpgradesMinMax =
    R"({"minMax":[{"upgrade":1,"min":0.0,"max":200.0},{"upgrade":4,"min":3.5,"max":1.0},)"
    R"({"upgrade":3,"min":3.0,"max":0.25},{"upgrade":5,"min":0.30000001192092896,"max":0.05},)"
    R"({"upgrade":2,"min":0.5,"max":0.1},{"upgrade":7,"min":1.0,"max":6.0}]})";

// Gun type -> skin indexes, in the order the progress bars hand them out.
constexpr const char* kSkinsConfig =
    R"({"normal":[{"gun":1001,"skins":[1,2,3,4,5]},{"gun":1002,"skins":[1,2,3,4,5]},)"
    R"({"gun":2001,"skins":[1,2,4,5]},{"gun":1004,"skins":[1,3,4,5]},)"
    R"({"gun":1003,"skins":[2,3,4,5]},{"gun":2002,"skins":[1,2,3,5]},)"
    R"({"gun":1007,"skins":[1,2,4,5]},{"gun":2003,"skins":[1,2,4,5]}],)"
    R"("epic":[{"gun":1001,"skins":[6]},{"gun":1002,"skins":[6]},{"gun":2001,"skins":[3]},)"
    R"({"gun":1004,"skins":[2]},{"gun":1003,"skins":[1]},{"gun":2002,"skins":[4]},)"
    R"({"gun":1007,"skins":[3]},{"gun":2003,"skins":[3]}]})";

// Epic guns in the order they are offered, with the parts that unlock each.
constexpr const char* kEpicChestRoomGuns =
    R"({"data":[{"gun":3001,"requirement":50},{"gun":1010,"requirement":100},)"
    R"({"gun":2005,"requirement":200},{"gun":3002,"requirement":300},)"
    R"({"gun":1009,"requirement":400},{"gun":2006,"requirement":500}]})";

}  // namespace

// These members have no initialiser in the class, so a document left out of this list would start
// as an empty text. The list follows the declaration order, which is the order C++ initialises
// members in whatever is written here.
TelvKitGameConfig::TelvKitGameConfig()
    : upgrades_min_max(kUpgradesMinMax),
      upgrades_prices(kUpgradesPrices),
      worlds_structure(kWorldsStructure),
      levels_general(kLevelsGeneral),
      levels_new_set(kLevelsNewSet),
      levels_automatic(kLevelsAutomatic),
      levels_bosses(kLevelsBosses),
      epic_chest_room_guns(kEpicChestRoomGuns),
      skins_config(kSkinsConfig) {}
