#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// The player's key/value preferences, kept in <data folder>/prefs.json:
//   {"int": {"PURCHASES_NO_ADS_PURCHASED": 1}, "float": {"volume": 0.5}, "string": {...}}
// A key holds one value of one type; setting it as another type replaces it. Set calls only
// change memory and mark the store dirty; the engine saves in the background at the end of every
// frame, and waits for the disk on quit. A save replaces the file whole: after a crash at any
// moment the file holds either the previous or the new content. Main thread only.
class Prefs {
 public:
  // Loads folder/prefs.json if present, closing an open store first. Creates nothing on disk
  // until the first save that has something to write. A file that is not read whole (not JSON,
  // entries of the wrong type, sections that are not objects, unknown sections, too large) is
  // read leniently: every entry that can be read is kept, each one skipped is named in a warning
  // (the first few of them), the file is moved aside to prefs.json.damaged (or .damaged.2, .3,
  // ...: an earlier copy is never replaced) with an error line, and what was kept is saved at
  // once. A file that cannot be read (no permission, a folder, a FIFO, a device) or that cannot
  // be moved aside is left alone with an error line naming it, and no save replaces it this run.
  static void Open(const std::filesystem::path& folder);

  // Saves if dirty, then forgets everything. While no folder is open the store lives in memory
  // only and Save fails.
  static void Close();

  // The stored value, or `def` when the key is missing or holds another type.
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0);
  static std::string GetString(std::string_view key, std::string def = "");

  // Setting the value a key already holds leaves the store clean. JSON has no NaN or infinity,
  // so SetFloat refuses them with an error line. Strings are stored as UTF-8; bytes that are not
  // valid UTF-8 are written as U+FFFD.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file now if anything changed since the last save (true then too, with nothing to
  // do). False if it could not be written, or must not be (see Open): the store stays dirty, so
  // the next call tries again, and an error line is logged once per run of failures.
  static bool Save();
  // Save without waiting for the disk: the write is handed to a thread of its own. How it went is
  // taken in at the next save of either kind; a failed one leaves the store dirty and is logged
  // as Save logs. Save, Close and Reset wait for it.
  static void SaveInBackground();
  // Returns once the background saves asked for have landed, taking in how they went.
  static void WaitForSaves();
  static bool IsDirty();

  // Back to the first-start state, without saving.
  static void Reset();
};

}  // namespace eng
