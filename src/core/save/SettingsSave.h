/*
 * Plain values whose initializers double as a new save's settings, since SaveData::Reset assigns a
 * default-constructed record and a key absent from the stored text leaves its initializer
 * standing.
 */
#pragma once

#include "engine/Reflection.h"

// The player's own settings inside the saved game.
struct SettingsSave {
  bool taptic_enabled = true;
  bool music_enabled = true;
  bool sounds_enabled = true;
  bool quality_enabled = true;
  int sensitivity_setting = 0;
  // The one-time device quality test has run.
  bool quality_setting_checked = false;
  bool blood_enabled = true;

  bool operator==(const SettingsSave&) const = default;

  static void Reflect(eng::TypeBuilder<SettingsSave>& t) {
    // These strings are the saved keys: renaming one puts that setting back to its default in
    // existing saves.
    t.Field("taptic_enabled", &SettingsSave::taptic_enabled)
        .Field("music_enabled", &SettingsSave::music_enabled)
        .Field("sounds_enabled", &SettingsSave::sounds_enabled)
        .Field("quality_enabled", &SettingsSave::quality_enabled)
        .Field("sensitivity_setting", &SettingsSave::sensitivity_setting)
        .Field("quality_setting_checked", &SettingsSave::quality_setting_checked)
        .Field("blood_enabled", &SettingsSave::blood_enabled);
  }
};
