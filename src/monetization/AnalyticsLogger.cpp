/*
 * Passes weapon unlocks and screen clicks on to TelvKit, with the weapon or screen name put in
 * lower case first.
 */
#include "monetization/AnalyticsLogger.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/EnumReflection.h"
#include "monetization/TelvKit.h"

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

void AnalyticsLogger::LogWeaponUnlock(std::string_view name) {
  TelvKit::trackItem(Lower(name));
}

void AnalyticsLogger::LogClick(UI screen, std::string_view element) {
  // Only the screen name is lowered; `element` goes out as the caller wrote it.
  TelvKit::trackClick(Lower(eng::EnumReflection::Name(screen)), element);
}
