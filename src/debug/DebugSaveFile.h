#pragma once

#include <string>

#include "engine/Asset.h"

// A saved game kept in content for testing: {"type": "DebugSaveFile", "text": "<save JSON>"}.
// The text is the save's own JSON, so a copy of a player's "save_game" can be pasted in as it is.
class DebugSaveFile : public eng::Asset {
  ENG_OBJECT(DebugSaveFile, eng::Asset)

 public:
  std::string text;

  // The last part of the content path: the file's name.
  std::string Name() const;

  static void Reflect(eng::TypeBuilder<DebugSaveFile>& t) { t.Field("text", &DebugSaveFile::text); }
};
