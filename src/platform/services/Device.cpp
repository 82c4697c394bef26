/*
 * Keeps the process-wide description of the device and decides which addresses the app may open.
 * OpenURL filters through IsOpenableUrl, then records and logs what passes; refused addresses are
 * only logged, after Printable has shortened them. Reset puts the shared static state back to its
 * defaults.
 */
#include "services/Device.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace eng {
namespace {

// The comma expression registers Reset during static initialization; the constant exists to give
// that call a place to run.
const bool kDeviceReset = (ResetRegistry::Add(&Device::Reset), true);

constexpr std::array<std::string_view, 4> kOpenableSchemes{"http://", "https://", "market://",
                                                           "itms-apps://"};
constexpr size_t kLoggedUrlLength = 200;

// Only `text` is lowered, so `prefix` must already be lower case, as the schemes above are.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// A refused address came from somewhere we do not trust; keep the log line one short, plain line.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, kLoggedUrlLength)) {
    // Unsigned, because a signed char would make UTF-8 bytes negative and turn them into '?'.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (url.size() > kLoggedUrlLength) out += "...";
  return out;
}

}  // namespace

bool Device::IsEditor() {
  return platform_ == RuntimePlatform::OSXEditor || platform_ == RuntimePlatform::WindowsEditor ||
         platform_ == RuntimePlatform::LinuxEditor;
}

void Device::SetApplicationIdentifier(std::string identifier) {
  identifier_ = std::move(identifier);
}

void Device::SetApplicationVersion(std::string version) {
  version_ = std::move(version);
}

bool Device::IsOpenableUrl(std::string_view url) {
  const auto scheme = std::find_if(kOpenableSchemes.begin(), kOpenableSchemes.end(),
                                   [&](std::string_view s) { return StartsWithNoCase(url, s); });
  if (scheme == kOpenableSchemes.end() || url.size() == scheme->size()) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool Device::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("refused to open \"{}\": only web and store addresses are opened", Printable(url));
    return false;
  }
  // Opening amounts to this record, which grows in call order, repeats included, until Reset.
  opened_.emplace_back(url);
  Log::Info("opened \"{}\"", url);
  return true;
}

void Device::Quit() {
  Application::Quit();
}

void Device::Reset() {
  // Android is not an editor platform, so IsEditor is false after a reset.
  platform_ = RuntimePlatform::Android;
  identifier_ = kDefaultIdentifier;
  version_ = kDefaultVersion;
  reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
  opened_.clear();
  clipboard_.clear();
}

}  // namespace eng
