/*
 * Holds three static tables, scenes, layer names and tags, and answers lookups in them by linear
 * search. Load puts the built-in entries back before laying the JSON over them, so nothing
 * survives from an earlier load and a bad entry costs only itself.
 */
#include "engine/ProjectSettings.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"

namespace eng {
namespace {
const bool kProjectSettingsReset = (ResetRegistry::Add(&ProjectSettings::Reset), true);
}

void ProjectSettings::Reset() {
  buildList_.clear();
  layers_ = {};
  layers_[0] = "Default";
  tags_ = {"Untagged", "MainCamera"};
}

bool ProjectSettings::Load(const Json& json) {
  Reset();
  if (!json.is_object()) {
    Log::Error("project settings are not a JSON object; using the built-in tables");
    return false;
  }
  bool ok = true;
  if (auto it = json.find("scenes"); it != json.end() && it->is_array()) {
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& s = (*it)[i];
      if (s.is_string() && Resources::IsSafePath(s.get<std::string>())) {
        buildList_.push_back(s.get<std::string>());
      } else {
        Log::Error("project settings: scene {} is not a plain content path", i);
        // Loading goes on and the skipped scene leaves no gap: of a good, a bad and a good entry,
        // the third lands at build index 1.
        ok = false;
      }
    }
  }
  if (auto it = json.find("layers"); it != json.end() && it->is_object()) {
    for (auto l = it->begin(); l != it->end(); ++l) {
      int index = -1;
      try {
        // stoi throws for a key with no leading number or one too big for int; both end as -1,
        // which the range check below reports.
        index = std::stoi(l.key());
      } catch (...) {
        index = -1;
      }
      if (index < 0 || index > 31 || !l.value().is_string()) {
        Log::Error("project settings: bad layer entry \"{}\"", l.key());
        ok = false;
        continue;
      }
      layers_[static_cast<size_t>(index)] = l.value().get<std::string>();
    }
  }
  if (auto it = json.find("tags"); it != json.end() && it->is_array()) {
    for (const Json& t : *it) {
      if (t.is_string() && !IsKnownTag(t.get<std::string>())) tags_.push_back(t.get<std::string>());
    }
  }
  return ok;
}

int ProjectSettings::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) {
  // Returned by reference, so it has to outlive the call.
  static const std::string kNone;
  if (layer < 0 || layer > 31) return kNone;
  return layers_[static_cast<size_t>(layer)];
}

uint32_t ProjectSettings::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    const int l = NameToLayer(n);
    // Shifting by -1 would be undefined, and 1u keeps layer 31 valid. Layers 0 and 3 give 1 | 8 =
    // 9.
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

uint32_t ProjectSettings::GetMask(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (const std::string& n : names) {
    const int l = NameToLayer(n);
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

bool ProjectSettings::IsKnownTag(std::string_view tag) {
  for (const std::string& t : tags_) {
    if (t == tag) return true;
  }
  return false;
}

}  // namespace eng
