/*
 * Registers the save asset type and takes its name from its path.
 */
#include "debug/DebugSaveFile.h"

ENG_REGISTER(DebugSaveFile);

std::string DebugSaveFile::Name() const {
  const std::string& path = Path();
  const size_t slash = path.rfind('/');
  // A path without a slash is returned whole.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
