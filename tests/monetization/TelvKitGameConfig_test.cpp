/*
 * Checks the game settings record in both directions, as the JSON that eng::ToJson writes and as
 * the target that eng::FromJson fills from a remote copy. The kBuiltIn table fixes the names,
 * order, types and simple values of the keys, and a second test looks inside the settings whose
 * text is itself a JSON document. The last two tests apply remote JSON to a default record and
 * compare the whole result with an expected one, so a change to an unrelated key shows up as well.
 */
#include "monetization/TelvKitGameConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Serializer.h"

namespace {

using eng::Json;

// Selects how a value is checked. Text and Document are both JSON strings, but Text is compared
// character by character, while a Document has only to parse here; its contents are checked in
// BuiltInDocumentsHoldTheirTables.
enum class Kind { Int, Float, Text, Document };

// One expected setting. Int and Float rows use `number`, Text rows use `text`, and Document rows
// leave both at their defaults because neither is read for them.
struct Key {
  const char* name;
  Kind kind;
  // Holds integers and fractions alike and is cast to the type of the setting before the
  // comparison, so 0.2 is compared as a float and 500 as an int.
  double number = 0;
  const char* text = "";
};

// Every remote key, in record order, with its built-in value.
const std::vector<Key> kBuiltIn = {
    {"taptic_enabled", Kind::Int, 1},
    {"taptic_initial_value", Kind::Int, 1},
    {"taptic_on_railgun_snap", Kind::Int, 1},
    {"debug_enabled", Kind::Int, 0},
    {"interstitial_min_level", Kind::Int, 3},
    {"controls_ios_sensitivity", Kind::Float, 8},
    {"controls_android_sensitivity", Kind::Float, 9},
    {"controls_shoot_delay", Kind::Float, 0.2},
    {"controls_side_scroll_speed", Kind::Float, 0.15},
    {"controls_reload_time", Kind::Float, 1},
    {"physics_bullet_speed", Kind::Float, 300},
    {"physics_recoil_power", Kind::Float, 1},
    {"physics_hit_force", Kind::Float, 50},
    {"physics_recoil_regain_speed", Kind::Float, 3},
    {"cinematic_kill_cam", Kind::Int, 1},
    {"enemy_accuracy_rng_min", Kind::Float, 0.2},
    {"enemy_accuracy_rng_max", Kind::Float, 0.5},
    {"level_completed_rewards_for_kill", Kind::Int, 20},
    {"level_completed_rewards_for_headshot", Kind::Int, 10},
    {"upgrades_ui_buyable_order", Kind::Text, 0, "1,3"},
    {"upgrades_ui_watch_ad_order", Kind::Text, 0, "4,5,2"},
    {"upgrades_min_max", Kind::Document},
    {"upgrades_prices", Kind::Document},
    {"upgrades_popup_display_cooldown", Kind::Int, 3},
    {"upgrades_popup_min_level", Kind::Int, 6},
    {"settings_blood_enabled", Kind::Int, 1},
    {"settings_music_enabled", Kind::Int, 1},
    {"player_health", Kind::Int, 500},
    {"upgrades_initial_bullet_count", Kind::Int, 4},
    {"worlds_structure", Kind::Document},
    {"levels_general", Kind::Document},
    {"levels_new_set", Kind::Document},
    {"levels_automatic", Kind::Document},
    {"levels_bosses", Kind::Document},
    {"levels_explosive", Kind::Text, 0, ""},
    {"levels_new_level_cooldown", Kind::Int, 5},
    {"ui_level_completed_skins_enabled", Kind::Int, 1},
    {"ui_level_completed_skins_increase", Kind::Int, 7},
    {"ui_level_completed_skins_initial", Kind::Int, 35},
    {"ui_level_completed_skins_limit", Kind::Int, 80},
    {"levels_sniper_variation_cooldown", Kind::Int, 3},
    {"levels_sniper_variation_min_level", Kind::Int, 46},
    {"level_completed_rewards_for_boss", Kind::Int, 500},
    {"rate_popup_level", Kind::Int, 10},
    {"telvkit_banner_enabled", Kind::Int, 0},
    {"gems_purchase_values", Kind::Text, 0, "250, 1000, 2750, 6000"},
    {"cash_purchase_values", Kind::Text, 0, "5000, 20000, 75000, 200000"},
    {"upgrades_offer_time", Kind::Float, 10},
    {"upgrades_offer_reward", Kind::Int, 350},
    {"upgrades_offer_first_appear", Kind::Int, 4},
    {"upgrades_offer_cooldown_rng", Kind::Text, 0, "2,3"},
    {"gameplay_enemies_alerted_state_fallback_time", Kind::Float, 10},
    {"telvkit_promo_min_level", Kind::Int, 3},
    {"upgrades_exit_button_delay", Kind::Float, 2},
    {"dynamic_quality", Kind::Int, 1},
    {"upgrades_category_order", Kind::Text, 0, "1,1"},
    {"chest_room_cash_rewards", Kind::Text, 0, "25,50,75,125,200,250,350,500"},
    {"chest_room_unlockables", Kind::Text, 0, "1004,2002,1003"},
    {"chest_room_extra_cash_rng_max", Kind::Int, 5},
    {"gameplay_minimum_fall_distance", Kind::Float, 0.5},
    {"ui_guns_button_min_level", Kind::Int, 2},
    {"ui_shop_button_min_level", Kind::Int, 5},
    {"ui_no_ads_button_min_level", Kind::Int, 2},
    {"ui_no_ads_offer_level", Kind::Int, 10},
    {"ui_no_ads_offer_old_user_cooldown", Kind::Int, 3},
    {"gameplay_key_cooldown", Kind::Int, 6},
    {"gameplay_key_first_level", Kind::Int, 5},
    {"gameplay_bazooka_zoom_fov", Kind::Float, 25},
    {"force_quality_setting", Kind::Int, 0},
    {"chestroom_dialog_text", Kind::Text, 0, "TAP TO OPEN"},
    {"gameplay_explosion_shake_enabled", Kind::Int, 1},
    {"ui_cash_offer_reward", Kind::Int, 250},
    {"ui_cash_offer_min_level", Kind::Int, 2},
    {"ui_cash_offer_cooldown", Kind::Int, 2},
    {"ui_show_suggested_purchases", Kind::Int, 1},
    {"gameplay_slowdown_timer", Kind::Float, 0},
    {"gameplay_slowdown_value", Kind::Float, 0},
    {"gameplay_assault_shoot_delay", Kind::Float, 0},
    {"controls_sensitivity_settings_offset", Kind::Float, 1},
    {"drone_gems_box_reward", Kind::Int, 5},
    {"drone_gems_box_reward_visual", Kind::Int, 5},
    {"drone_first_level", Kind::Int, 29},
    {"drone_after_shot_cooldown", Kind::Int, 7},
    {"drone_after_skip_cooldown", Kind::Int, 1},
    {"epic_chest_room_parts_ad_rewards", Kind::Int, 3},
    {"epic_chest_room_guns", Kind::Document},
    {"epic_chest_room_phone_cooldown", Kind::Int, 50},
    {"epic_chest_room_phone_first_level", Kind::Int, 104},
    {"gameplay_pilot_extra_health", Kind::Int, 125},
    {"gameplay_camera_extra_y_for_drone", Kind::Float, 15},
    {"gameplay_max_zoom_wa2000", Kind::Float, -7},
    {"drone_tracking_enabled", Kind::Int, 1},
    {"gameplay_win_state_delay", Kind::Float, 7},
    {"debug_fully_disabled", Kind::Int, 0},
    {"gem_chest_room_dealers_text", Kind::Text, 0, "TAP TO OPEN"},
    {"epic_chest_room_coming_soon_requirement", Kind::Int, 100},
    {"phone_old_user_cooldown", Kind::Int, 5},
    {"settings_quality_text", Kind::Text, 0, "HD GRAPHICS"},
    {"drone_old_user_cooldown", Kind::Int, 3},
    {"gameplay_bullet_holes_enabled", Kind::Int, 1},
    {"chest_room_gem_rewards", Kind::Text, 0, "15,10,5"},
    {"chest_room_gem_rewards_chances", Kind::Text, 0, "1,5,10"},
    {"gameplay_boss_health_multiplier", Kind::Float, 0.65},
    {"epic_skins_price", Kind::Int, 800},
    {"skins_config", Kind::Document},
    {"ui_level_completed_epic_skins_enabled", Kind::Int, 1},
    {"ui_level_completed_epic_skins_increase", Kind::Int, 3},
    {"ui_level_completed_epic_skins_initial", Kind::Int, 25},
    {"ui_level_completed_epic_skins_limit", Kind::Int, 95},
};

TEST(TelvKitGameConfigTest, HasEveryKeyInOrderWithItsBuiltInValue) {
  const Json written = eng::ToJson(TelvKitGameConfig{});
  // Both sizes are asserted before the loop, which walks the written record and indexes kBuiltIn
  // by position. A key added on one side alone stops the test here instead of shifting the
  // comparisons or reading past the end of the table.
  ASSERT_EQ(written.size(), 109u);
  ASSERT_EQ(kBuiltIn.size(), 109u);
  size_t index = 0;
  // Comparing by position works because Json iterates in the order of writing, not alphabetically:
  // taptic_enabled comes before debug_enabled. A new setting therefore needs its row at the same
  // place as in the record.
  for (auto it = written.begin(); it != written.end(); ++it, ++index) {
    const Key& key = kBuiltIn[index];
    SCOPED_TRACE(key.name);
    EXPECT_EQ(it.key(), key.name);
    const Json& value = it.value();
    switch (key.kind) {
      case Kind::Int:
        // Asks for a JSON integer, so a setting that turned into a floating-point field fails here
        // even when its value is whole.
        ASSERT_TRUE(value.is_number_integer());
        EXPECT_EQ(value.get<int>(), static_cast<int>(key.number));
        break;
      case Kind::Float:
        // Accepts whole and fractional numbers. The comparison is made in float with a small
        // tolerance, since values such as 0.15 have no exact binary form.
        ASSERT_TRUE(value.is_number());
        EXPECT_FLOAT_EQ(value.get<float>(), static_cast<float>(key.number));
        break;
      case Kind::Text:
        ASSERT_TRUE(value.is_string());
        EXPECT_EQ(value.get<std::string>(), key.text);
        break;
      case Kind::Document:
        // The type is asserted first because get<std::string>() throws on a value that is not a
        // string.
        ASSERT_TRUE(value.is_string());
        EXPECT_TRUE(eng::ParseJson(value.get<std::string>()).has_value());
        break;
    }
  }
}

// The built-in documents, checked by their shape against the tables they come from.
TEST(TelvKitGameConfigTest, BuiltInDocumentsHoldTheirTables) {
  const TelvKitGameConfig config;
  // Text that does not parse becomes a null Json. For the worlds document the lookup would then
  // give a value of size 0, and the size assertion would end the test.
  auto doc = [](const std::string& text) { return eng::ParseJson(text).value_or(Json()); };

  const Json worlds = doc(config.worlds_structure)["worlds"];
  ASSERT_EQ(worlds.size(), 3u);
  // Whole arrays of fifteen entries are compared, so an entry moved to another position fails even
  // if the length and the set of numbers stay the same.
  EXPECT_EQ(worlds[0]["structure"], Json::parse("[0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]"));
  EXPECT_EQ(worlds[1]["structure"], Json::parse("[0,0,0,0,0,0,0,2,0,0,0,0,0,0,1]"));
  EXPECT_EQ(worlds[2]["structure"], Json::parse("[0,0,0,0,2,0,0,0,0,2,0,0,0,0,1]"));

  // What one level document must hold: counts[w] is the number of levels listed for world w + 1.
  struct Lists {
    std::string text;
    std::vector<size_t> counts;
    std::string first;  // first level of world 1
  };
  const std::vector<Lists> lists = {{config.levels_general, {14, 14, 14}, "Level_1_1"},
                                    {config.levels_new_set, {15, 10, 16}, "Level_1_10"},
                                    {config.levels_automatic, {11, 11, 10}, "Level_1_10"},
                                    {config.levels_bosses, {3, 3, 3}, "Boss_1_2"}};
  for (const Lists& l : lists) {
    const Json j = doc(l.text);
    // These documents store a map as two parallel arrays, so m_values[w] belongs to the key
    // m_keys[w]. With the keys 1, 2, 3, index 0 is world 1; for levels_new_set, world 2 is index 1
    // and has to list 10 levels.
    EXPECT_EQ(j["m_keys"], Json::parse("[1,2,3]"));
    ASSERT_EQ(j["m_values"].size(), 3u);
    for (size_t w = 0; w < 3; ++w)
      EXPECT_EQ(j["m_values"][w]["list"].size(), l.counts[w]);
    // Of the names, only the first is compared, which together with the counts tells the lists
    // apart without copying them into the test. The two lists that both begin with Level_1_10
    // differ in their counts.
    EXPECT_EQ(j["m_values"][0]["list"][0], l.first);
  }

  const Json prices = doc(config.upgrades_prices)["items"];
  ASSERT_EQ(prices.size(), 2u);
  EXPECT_EQ(prices[0]["gun"], 1001);
  EXPECT_EQ(prices[0]["purchases"].size(), 5u);
  EXPECT_EQ(prices[0]["upgrade_order"], "awp_improved_scope,awp_silencer,awp_basic_mag");
  EXPECT_EQ(prices[1]["gun"], 1002);
  EXPECT_EQ(prices[1]["purchases"].size(), 3u);
  // Both guns share the same table for their second upgrade: ten prices rising by 250, from 250 to
  // 2500. The size is asserted first because index 1 is read next.
  for (const Json& gun : prices) {
    ASSERT_EQ(gun["upgrades"].size(), 2u);
    EXPECT_EQ(gun["upgrades"][1]["type"], 3);
    EXPECT_EQ(gun["upgrades"][1]["prices"],
              Json::parse("[250,500,750,1000,1250,1500,1750,2000,2250,2500]"));
  }

  const Json limits = doc(config.upgrades_min_max)["minMax"];
  ASSERT_EQ(limits.size(), 6u);
  // The position in the list is not the upgrade's number: index 3 holds upgrade 5, so code reading
  // this table has to look at the `upgrade` field.
  EXPECT_EQ(limits[3]["upgrade"], 5);
  EXPECT_FLOAT_EQ(limits[3]["min"].get<float>(), 0.3f);

  const Json skins = doc(config.skins_config);
  ASSERT_EQ(skins["normal"].size(), 8u);
  ASSERT_EQ(skins["epic"].size(), 8u);
  // Compares a complete entry, so the gun, the skins and the order of the skins all have to match.
  EXPECT_EQ(skins["normal"][4], Json::parse(R"({"gun":1003,"skins":[2,3,4,5]})"));
  EXPECT_EQ(skins["epic"][5], Json::parse(R"({"gun":2002,"skins":[4]})"));

  const Json epic = doc(config.epic_chest_room_guns)["data"];
  ASSERT_EQ(epic.size(), 6u);
  EXPECT_EQ(epic[5], Json::parse(R"({"gun":2006,"requirement":500})"));
}

TEST(TelvKitGameConfigTest, RemoteCopyChangesOnlyTheKeysItHoldsWithTheRightType) {
  TelvKitGameConfig config;
  // Mixes values that must be taken (an integer, an integer for a float field, a text, and 1.0 for
  // an int field) with ones that must be ignored (a text, 2.5 and null for int fields, and an
  // unknown key).
  const Json remote = Json::parse(R"({
    "player_health": 900,
    "controls_shoot_delay": 1,
    "chestroom_dialog_text": "OPEN ME",
    "interstitial_min_level": "five",
    "drone_first_level": 2.5,
    "rate_popup_level": null,
    "debug_enabled": 1.0,
    "not_a_key": 7
  })");
  // True although three values are refused and one key is unknown. Refused entries do not make the
  // call fail, so a caller cannot learn from the result whether the whole copy was applied.
  EXPECT_TRUE(eng::FromJson(config, remote));
  EXPECT_EQ(config.player_health, 900);
  EXPECT_FLOAT_EQ(config.controls_shoot_delay, 1.0f);
  EXPECT_EQ(config.chestroom_dialog_text, "OPEN ME");
  EXPECT_EQ(config.debug_enabled, 1);  // a whole number written with a fraction part
  // Wrong-typed values keep the built-in value.
  EXPECT_EQ(config.interstitial_min_level, 3);
  // 2.5 is refused rather than cut to 2, since an int field takes a number with a decimal point
  // only when it is whole.
  EXPECT_EQ(config.drone_first_level, 29);
  EXPECT_EQ(config.rate_popup_level, 10);
  // Everything else is untouched.
  TelvKitGameConfig expected;
  // Starts from the defaults and repeats the four accepted changes. Comparing the serialized
  // records then covers all 109 keys, including those the remote copy does not mention.
  expected.player_health = 900;
  expected.controls_shoot_delay = 1.0f;
  expected.chestroom_dialog_text = "OPEN ME";
  expected.debug_enabled = 1;
  EXPECT_EQ(eng::ToJson(config), eng::ToJson(expected));
}

TEST(TelvKitGameConfigTest, RemoteSettingsThatAreNotAnObjectChangeNothing) {
  TelvKitGameConfig config;
  // An array and a bare text are valid JSON but have no keys to apply, so the call returns false.
  // Both calls use the same record, and the comparison after them shows that neither left a
  // partial change.
  EXPECT_FALSE(eng::FromJson(config, Json::parse("[1, 2]")));
  EXPECT_FALSE(eng::FromJson(config, Json("text")));
  EXPECT_EQ(eng::ToJson(config), eng::ToJson(TelvKitGameConfig{}));
}

}  // namespace
