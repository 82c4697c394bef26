/*
 * Holds the game's tuning values in one plain struct that can be filled from a remote JSON object.
 * A new instance is usable at once: short values come from the initialisers beside the fields, the
 * long JSON documents from the constructor. Reflect ties each field to the key under which it is
 * read, so remote values are laid over the built-in ones instead of replacing the whole set.
 * Values are kept as given; ranges, and the agreement between related fields, are left to whoever
 * edits or reads them.
 */
#pragma once

#include <string>

#include "engine/Reflection.h"

// The tuning values of the publisher's remote configuration (its "game_settings" object), with
// the game's built-in values. Each field name is its remote key. Switches are ints where 1 means
// on; lists are comma-separated texts; the JSON documents are texts that their readers parse.
// Reading a remote object over it (eng::FromJson) changes only the keys it holds with a value of
// the right type: a missing or wrong-typed key keeps the value it had. The game never writes it.
struct TelvKitGameConfig {
  // The built-in values; the JSON documents are long, so they live in the source.
  TelvKitGameConfig();

  int taptic_enabled = 1;
  int taptic_initial_value = 1;
  int taptic_on_railgun_snap = 1;
  int debug_enabled = 0;
  int interstitial_min_level = 3;
  // Both platforms' sensitivities are held whatever the build. They are separate keys, so a remote
  // object that changes one leaves the other at its built-in value, 8 here and 9 for Android.
  float controls_ios_sensitivity = 8.0f;
  float controls_android_sensitivity = 9.0f;
  float controls_shoot_delay = 0.2f;
  float controls_side_scroll_speed = 0.15f;
  float controls_reload_time = 1.0f;
  float physics_bullet_speed = 300.0f;
  float physics_recoil_power = 1.0f;
  float physics_hit_force = 50.0f;
  float physics_recoil_regain_speed = 3.0f;
  int cinematic_kill_cam = 1;
  // The lower end of a range whose upper end is the next field. The ends are separate keys, so a
  // remote object may carry just one: a new minimum alone has to be chosen against the built-in
  // maximum of 0.5.
  float enemy_accuracy_rng_min = 0.2f;
  float enemy_accuracy_rng_max = 0.5f;
  // The boss counterpart of these two rewards, level_completed_rewards_for_boss, is declared much
  // further down; look at all three when changing the balance.
  int level_completed_rewards_for_kill = 20;
  int level_completed_rewards_for_headshot = 10;
  // Upgrade type numbers. The built-in 1 and 3 are exactly the types that have price lists in
  // upgrades_prices, so a type added here should get prices there as well.
  std::string upgrades_ui_buyable_order = "1,3";
  // Upgrade types again. The built-in 4, 5 and 2 have no price list in upgrades_prices and share
  // no entry with the buyable order.
  std::string upgrades_ui_watch_ad_order = "4,5,2";
  // Here min means the bottom of the scale, not the smaller number: type 3 runs down from 3.0 to
  // 0.25, while type 1 runs up from 0 to 200. Sorting or clamping by size would turn such a scale
  // round.
  std::string upgrades_min_max;  // JSON, see the constructor
  // Each built-in price list has ten entries, rising by 250 from 250 to 2500, so one full list
  // adds up to 13750. Purchases are priced apart from these lists, by id and level: awp_basic_mag
  // has separate entries for levels 1, 2 and 3.
  std::string upgrades_prices;   // JSON, see the constructor
  int upgrades_popup_display_cooldown = 3;
  int upgrades_popup_min_level = 6;
  int settings_blood_enabled = 1;
  int settings_music_enabled = 1;
  int player_health = 500;
  int upgrades_initial_bullet_count = 4;
  // Each built-in world has 15 slots and ends in its boss. The automatic slots grow from none to
  // one to two, which leaves 14, 13 and 12 normal slots.
  std::string worlds_structure;  // JSON, see the constructor
  // The built-in document has 14 names for each world, enough to fill the normal slots of
  // worlds_structure without a repeat. Check this again when adding slots or removing levels.
  std::string levels_general;    // JSON, see the constructor
  std::string levels_new_set;    // JSON, see the constructor
  // May name levels that the general or new-set documents hold too, so a level name alone does not
  // tell which kind of slot it fills.
  std::string levels_automatic;  // JSON, see the constructor
  std::string levels_bosses;     // JSON, see the constructor
  std::string levels_explosive;  // JSON document: empty, so no explosive level lists
  int levels_new_level_cooldown = 5;
  int ui_level_completed_skins_enabled = 1;
  // Belongs with the initial value and limit below. The three need not meet exactly: counting up
  // by 7 from 35 gives 77 after six steps and 84 after seven, so the sequence passes 80 without
  // landing on it.
  int ui_level_completed_skins_increase = 7;
  int ui_level_completed_skins_initial = 35;
  int ui_level_completed_skins_limit = 80;
  int levels_sniper_variation_cooldown = 3;
  // One more than the 45 slots of the three built-in worlds (3 x 15).
  int levels_sniper_variation_min_level = 46;
  int level_completed_rewards_for_boss = 500;
  int rate_popup_level = 10;
  // TelvKitApp::init does not consult this switch: it calls TelvKit::showBanner on the premium
  // check alone.
  int telvkit_banner_enabled = 0;
  // This list and the next put a blank after each comma, unlike the other number lists here, so a
  // reader has to accept entries with leading blanks. Both have four entries, in rising order.
  std::string gems_purchase_values = "250, 1000, 2750, 6000";
  std::string cash_purchase_values = "5000, 20000, 75000, 200000";
  float upgrades_offer_time = 10.0f;
  int upgrades_offer_reward = 350;
  int upgrades_offer_first_appear = 4;
  // Two numbers in a single text, where the enemy accuracy range uses two keys. A remote object
  // therefore always replaces both of them together.
  std::string upgrades_offer_cooldown_rng = "2,3";
  float gameplay_enemies_alerted_state_fallback_time = 10.0f;
  // TelvKitPromo does not test this level: its Load and ShowNext work without knowing the player's
  // progress, so the check belongs to their callers.
  int telvkit_promo_min_level = 3;
  float upgrades_exit_button_delay = 2.0f;
  int dynamic_quality = 1;
  // The built-in text repeats an entry, so the list must not be treated as a set of distinct
  // numbers.
  std::string upgrades_category_order = "1,1";
  // Eight amounts in rising order, 1575 in total. A changed list may have another length, so
  // readers should go by the entries they find, not by a fixed eight.
  std::string chest_room_cash_rewards = "25,50,75,125,200,250,350,500";
  // Gun numbers of the kind used in skins_config, where all three built-in guns have both normal
  // and epic skins.
  std::string chest_room_unlockables = "1004,2002,1003";
  int chest_room_extra_cash_rng_max = 5;
  float gameplay_minimum_fall_distance = 0.5f;
  int ui_guns_button_min_level = 2;
  int ui_shop_button_min_level = 5;
  int ui_no_ads_button_min_level = 2;
  int ui_no_ads_offer_level = 10;
  int ui_no_ads_offer_old_user_cooldown = 3;
  int gameplay_key_cooldown = 6;
  int gameplay_key_first_level = 5;
  float gameplay_bazooka_zoom_fov = 25.0f;
  int force_quality_setting = 0;
  std::string chestroom_dialog_text = "TAP TO OPEN";
  int gameplay_explosion_shake_enabled = 1;
  int ui_cash_offer_reward = 250;
  int ui_cash_offer_min_level = 2;
  int ui_cash_offer_cooldown = 2;
  int ui_show_suggested_purchases = 1;
  float gameplay_slowdown_timer = 0.0f;
  float gameplay_slowdown_value = 0.0f;
  float gameplay_assault_shoot_delay = 0.0f;
  float controls_sensitivity_settings_offset = 1.0f;
  // The reward and its visual counterpart are separate keys that both start at 5. A remote object
  // naming just one leaves the other at 5, so change them together to keep them equal.
  int drone_gems_box_reward = 5;
  int drone_gems_box_reward_visual = 5;
  int drone_first_level = 29;
  int drone_after_shot_cooldown = 7;
  int drone_after_skip_cooldown = 1;
  // Measured against the requirements in epic_chest_room_guns, 17 rewards of 3 parts make 51 and
  // cover the first gun's 50; 16 would make 48 and fall short.
  int epic_chest_room_parts_ad_rewards = 3;
  // The built-in requirements rise from 50 to 500 over six guns. The array order is the offering
  // order, so a new gun's place in it matters as much as its requirement.
  std::string epic_chest_room_guns;  // JSON, see the constructor
  int epic_chest_room_phone_cooldown = 50;
  int epic_chest_room_phone_first_level = 104;
  int gameplay_pilot_extra_health = 125;
  float gameplay_camera_extra_y_for_drone = 15.0f;
  // The one negative built-in number in this struct. Keep the sign when tuning it; a larger
  // magnitude means a lower value.
  float gameplay_max_zoom_wa2000 = -7.0f;
  int drone_tracking_enabled = 1;
  float gameplay_win_state_delay = 7.0f;
  int debug_fully_disabled = 0;
  std::string gem_chest_room_dealers_text = "TAP TO OPEN";
  int epic_chest_room_coming_soon_requirement = 100;
  int phone_old_user_cooldown = 5;
  std::string settings_quality_text = "HD GRAPHICS";
  int drone_old_user_cooldown = 3;
  int gameplay_bullet_holes_enabled = 1;
  // Listed from the largest reward to the smallest, the opposite direction to
  // chest_room_cash_rewards.
  std::string chest_room_gem_rewards = "15,10,5";
  // Has as many entries as chest_room_gem_rewards. The built-in numbers add up to 16, not 100, so
  // they are not percentages of a whole.
  std::string chest_room_gem_rewards_chances = "1,5,10";
  // A factor, not a percentage or an amount: being below 1 it lowers what it multiplies, so 200
  // would become 130. A value of 1 would change nothing.
  float gameplay_boss_health_multiplier = 0.65f;
  int epic_skins_price = 800;
  // In the built-in document no gun has the same skin index under both normal and epic. Gun 2001,
  // for example, has 1, 2, 4 and 5 as normal skins and 3 as its epic one. When moving a skin, take
  // it out of the old list.
  std::string skins_config;  // JSON, see the constructor
  int ui_level_completed_epic_skins_enabled = 1;
  // The epic counterpart of the earlier group, with its own numbers. Counting up by 3 from 25
  // gives 94 after 23 steps and 97 after 24, so this sequence also passes its limit of 95 without
  // meeting it.
  int ui_level_completed_epic_skins_increase = 3;
  int ui_level_completed_epic_skins_initial = 25;
  int ui_level_completed_epic_skins_limit = 95;

  // Describes the fields to the engine's reflection, which is how eng::FromJson can match JSON
  // keys to members. A new field needs both a declaration above and an entry here; without the
  // entry a remote object cannot reach it and it keeps its built-in value.
  static void Reflect(eng::TypeBuilder<TelvKitGameConfig>& t) {
    // The text is the key looked up in the JSON and the member pointer says where the value goes
    // and of which type it is. Renaming a member is harmless to remote data as long as the text
    // stays; changing the text cuts the field off from its remote value.
    t.Field("taptic_enabled", &TelvKitGameConfig::taptic_enabled)
        .Field("taptic_initial_value", &TelvKitGameConfig::taptic_initial_value)
        .Field("taptic_on_railgun_snap", &TelvKitGameConfig::taptic_on_railgun_snap)
        .Field("debug_enabled", &TelvKitGameConfig::debug_enabled)
        .Field("interstitial_min_level", &TelvKitGameConfig::interstitial_min_level)
        .Field("controls_ios_sensitivity", &TelvKitGameConfig::controls_ios_sensitivity)
        .Field("controls_android_sensitivity", &TelvKitGameConfig::controls_android_sensitivity)
        .Field("controls_shoot_delay", &TelvKitGameConfig::controls_shoot_delay)
        .Field("controls_side_scroll_speed", &TelvKitGameConfig::controls_side_scroll_speed)
        .Field("controls_reload_time", &TelvKitGameConfig::controls_reload_time)
        .Field("physics_bullet_speed", &TelvKitGameConfig::physics_bullet_speed)
        .Field("physics_recoil_power", &TelvKitGameConfig::physics_recoil_power)
        .Field("physics_hit_force", &TelvKitGameConfig::physics_hit_force)
        .Field("physics_recoil_regain_speed", &TelvKitGameConfig::physics_recoil_regain_speed)
        .Field("cinematic_kill_cam", &TelvKitGameConfig::cinematic_kill_cam)
        .Field("enemy_accuracy_rng_min", &TelvKitGameConfig::enemy_accuracy_rng_min)
        .Field("enemy_accuracy_rng_max", &TelvKitGameConfig::enemy_accuracy_rng_max)
        .Field("level_completed_rewards_for_kill",
               &TelvKitGameConfig::level_completed_rewards_for_kill)
        .Field("level_completed_rewards_for_headshot",
               &TelvKitGameConfig::level_completed_rewards_for_headshot)
        .Field("upgrades_ui_buyable_order", &TelvKitGameConfig::upgrades_ui_buyable_order)
        .Field("upgrades_ui_watch_ad_order", &TelvKitGameConfig::upgrades_ui_watch_ad_order)
        .Field("upgrades_min_max", &TelvKitGameConfig::upgrades_min_max)
        .Field("upgrades_prices", &TelvKitGameConfig::upgrades_prices)
        .Field("upgrades_popup_display_cooldown",
               &TelvKitGameConfig::upgrades_popup_display_cooldown)
        .Field("upgrades_popup_min_level", &TelvKitGameConfig::upgrades_popup_min_level)
        .Field("settings_blood_enabled", &TelvKitGameConfig::settings_blood_enabled)
        .Field("settings_music_enabled", &TelvKitGameConfig::settings_music_enabled)
        .Field("player_health", &TelvKitGameConfig::player_health)
        .Field("upgrades_initial_bullet_count", &TelvKitGameConfig::upgrades_initial_bullet_count)
        .Field("worlds_structure", &TelvKitGameConfig::worlds_structure)
        .Field("levels_general", &TelvKitGameConfig::levels_general)
        .Field("levels_new_set", &TelvKitGameConfig::levels_new_set)
        .Field("levels_automatic", &TelvKitGameConfig::levels_automatic)
        .Field("levels_bosses", &TelvKitGameConfig::levels_bosses)
        .Field("levels_explosive", &TelvKitGameConfig::levels_explosive)
        .Field("levels_new_level_cooldown", &TelvKitGameConfig::levels_new_level_cooldown)
        .Field("ui_level_completed_skins_enabled",
               &TelvKitGameConfig::ui_level_completed_skins_enabled)
        .Field("ui_level_completed_skins_increase",
               &TelvKitGameConfig::ui_level_completed_skins_increase)
        .Field("ui_level_completed_skins_initial",
               &TelvKitGameConfig::ui_level_completed_skins_initial)
        .Field("ui_level_completed_skins_limit", &TelvKitGameConfig::ui_level_completed_skins_limit)
        .Field("levels_sniper_variation_cooldown",
               &TelvKitGameConfig::levels_sniper_variation_cooldown)
        .Field("levels_sniper_variation_min_level",
               &TelvKitGameConfig::levels_sniper_variation_min_level)
        .Field("level_completed_rewards_for_boss",
               &TelvKitGameConfig::level_completed_rewards_for_boss)
        .Field("rate_popup_level", &TelvKitGameConfig::rate_popup_level)
        .Field("telvkit_banner_enabled", &TelvKitGameConfig::telvkit_banner_enabled)
        .Field("gems_purchase_values", &TelvKitGameConfig::gems_purchase_values)
        .Field("cash_purchase_values", &TelvKitGameConfig::cash_purchase_values)
        .Field("upgrades_offer_time", &TelvKitGameConfig::upgrades_offer_time)
        .Field("upgrades_offer_reward", &TelvKitGameConfig::upgrades_offer_reward)
        .Field("upgrades_offer_first_appear", &TelvKitGameConfig::upgrades_offer_first_appear)
        .Field("upgrades_offer_cooldown_rng", &TelvKitGameConfig::upgrades_offer_cooldown_rng)
        .Field("gameplay_enemies_alerted_state_fallback_time",
               &TelvKitGameConfig::gameplay_enemies_alerted_state_fallback_time)
        .Field("telvkit_promo_min_level", &TelvKitGameConfig::telvkit_promo_min_level)
        .Field("upgrades_exit_button_delay", &TelvKitGameConfig::upgrades_exit_button_delay)
        .Field("dynamic_quality", &TelvKitGameConfig::dynamic_quality)
        .Field("upgrades_category_order", &TelvKitGameConfig::upgrades_category_order)
        .Field("chest_room_cash_rewards", &TelvKitGameConfig::chest_room_cash_rewards)
        .Field("chest_room_unlockables", &TelvKitGameConfig::chest_room_unlockables)
        .Field("chest_room_extra_cash_rng_max", &TelvKitGameConfig::chest_room_extra_cash_rng_max)
        .Field("gameplay_minimum_fall_distance", &TelvKitGameConfig::gameplay_minimum_fall_distance)
        .Field("ui_guns_button_min_level", &TelvKitGameConfig::ui_guns_button_min_level)
        .Field("ui_shop_button_min_level", &TelvKitGameConfig::ui_shop_button_min_level)
        .Field("ui_no_ads_button_min_level", &TelvKitGameConfig::ui_no_ads_button_min_level)
        .Field("ui_no_ads_offer_level", &TelvKitGameConfig::ui_no_ads_offer_level)
        .Field("ui_no_ads_offer_old_user_cooldown",
               &TelvKitGameConfig::ui_no_ads_offer_old_user_cooldown)
        .Field("gameplay_key_cooldown", &TelvKitGameConfig::gameplay_key_cooldown)
        .Field("gameplay_key_first_level", &TelvKitGameConfig::gameplay_key_first_level)
        .Field("gameplay_bazooka_zoom_fov", &TelvKitGameConfig::gameplay_bazooka_zoom_fov)
        .Field("force_quality_setting", &TelvKitGameConfig::force_quality_setting)
        .Field("chestroom_dialog_text", &TelvKitGameConfig::chestroom_dialog_text)
        .Field("gameplay_explosion_shake_enabled",
               &TelvKitGameConfig::gameplay_explosion_shake_enabled)
        .Field("ui_cash_offer_reward", &TelvKitGameConfig::ui_cash_offer_reward)
        .Field("ui_cash_offer_min_level", &TelvKitGameConfig::ui_cash_offer_min_level)
        .Field("ui_cash_offer_cooldown", &TelvKitGameConfig::ui_cash_offer_cooldown)
        .Field("ui_show_suggested_purchases", &TelvKitGameConfig::ui_show_suggested_purchases)
        .Field("gameplay_slowdown_timer", &TelvKitGameConfig::gameplay_slowdown_timer)
        .Field("gameplay_slowdown_value", &TelvKitGameConfig::gameplay_slowdown_value)
        .Field("gameplay_assault_shoot_delay", &TelvKitGameConfig::gameplay_assault_shoot_delay)
        .Field("controls_sensitivity_settings_offset",
               &TelvKitGameConfig::controls_sensitivity_settings_offset)
        .Field("drone_gems_box_reward", &TelvKitGameConfig::drone_gems_box_reward)
        .Field("drone_gems_box_reward_visual", &TelvKitGameConfig::drone_gems_box_reward_visual)
        .Field("drone_first_level", &TelvKitGameConfig::drone_first_level)
        .Field("drone_after_shot_cooldown", &TelvKitGameConfig::drone_after_shot_cooldown)
        .Field("drone_after_skip_cooldown", &TelvKitGameConfig::drone_after_skip_cooldown)
        .Field("epic_chest_room_parts_ad_rewards",
               &TelvKitGameConfig::epic_chest_room_parts_ad_rewards)
        .Field("epic_chest_room_guns", &TelvKitGameConfig::epic_chest_room_guns)
        .Field("epic_chest_room_phone_cooldown", &TelvKitGameConfig::epic_chest_room_phone_cooldown)
        .Field("epic_chest_room_phone_first_level",
               &TelvKitGameConfig::epic_chest_room_phone_first_level)
        .Field("gameplay_pilot_extra_health", &TelvKitGameConfig::gameplay_pilot_extra_health)
        .Field("gameplay_camera_extra_y_for_drone",
               &TelvKitGameConfig::gameplay_camera_extra_y_for_drone)
        .Field("gameplay_max_zoom_wa2000", &TelvKitGameConfig::gameplay_max_zoom_wa2000)
        .Field("drone_tracking_enabled", &TelvKitGameConfig::drone_tracking_enabled)
        .Field("gameplay_win_state_delay", &TelvKitGameConfig::gameplay_win_state_delay)
        .Field("debug_fully_disabled", &TelvKitGameConfig::debug_fully_disabled)
        .Field("gem_chest_room_dealers_text", &TelvKitGameConfig::gem_chest_room_dealers_text)
        .Field("epic_chest_room_coming_soon_requirement",
               &TelvKitGameConfig::epic_chest_room_coming_soon_requirement)
        .Field("phone_old_user_cooldown", &TelvKitGameConfig::phone_old_user_cooldown)
        .Field("settings_quality_text", &TelvKitGameConfig::settings_quality_text)
        .Field("drone_old_user_cooldown", &TelvKitGameConfig::drone_old_user_cooldown)
        .Field("gameplay_bullet_holes_enabled", &TelvKitGameConfig::gameplay_bullet_holes_enabled)
        .Field("chest_room_gem_rewards", &TelvKitGameConfig::chest_room_gem_rewards)
        .Field("chest_room_gem_rewards_chances", &TelvKitGameConfig::chest_room_gem_rewards_chances)
        .Field("gameplay_boss_health_multiplier",
               &TelvKitGameConfig::gameplay_boss_health_multiplier)
        .Field("epic_skins_price", &TelvKitGameConfig::epic_skins_price)
        .Field("skins_config", &TelvKitGameConfig::skins_config)
        .Field("ui_level_completed_epic_skins_enabled",
               &TelvKitGameConfig::ui_level_completed_epic_skins_enabled)
        .Field("ui_level_completed_epic_skins_increase",
               &TelvKitGameConfig::ui_level_completed_epic_skins_increase)
        .Field("ui_level_completed_epic_skins_initial",
               &TelvKitGameConfig::ui_level_completed_epic_skins_initial)
        .Field("ui_level_completed_epic_skins_limit",
               &TelvKitGameConfig::ui_level_completed_epic_skins_limit);
  }
};
