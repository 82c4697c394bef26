#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/SerializableMap.h"

namespace eng {

class AudioMixer;

// One output group of a mixer. Groups live as long as their mixer (the whole run).
class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer* mixer, std::string name) : mixer_(mixer), name_(std::move(name)) {}

  AudioMixer* Mixer() const { return mixer_; }
  const std::string& Name() const { return name_; }

 private:
  AudioMixer* mixer_;
  std::string name_;
};

// A mixer from content:
//   {"type": "AudioMixer", "groups": ["Master", "Music", "Vehicles"],
//    "parameters": {"m_keys": ["musicVol", "cutoff"], "m_values": [0, 22000]}}
// Groups are named outputs sources route to; exposed parameters are floats by name that presets
// and tweens drive. Which group a parameter acts on is the mixer's own business: nothing is mixed
// here, the values are kept for whoever reads them.
class AudioMixer : public Asset {
  ENG_OBJECT(AudioMixer, Asset)

 public:
  // Null for a name the mixer does not have.
  AudioMixerGroup* FindGroup(std::string_view name);
  // Every group, in content order.
  std::vector<AudioMixerGroup*> Groups();

  // False (and `value` untouched) for a name that is not an exposed parameter.
  bool GetFloat(std::string_view name, float& value) const;
  // False (and nothing changes) for a name that is not an exposed parameter.
  bool SetFloat(std::string_view name, float value);

  static void Reflect(TypeBuilder<AudioMixer>& t) {
    t.Field("groups", &AudioMixer::groupNames_).Field("parameters", &AudioMixer::parameters_);
  }

 private:
  AudioMixer() = default;
  void BuildGroups();

  std::vector<std::string> groupNames_;
  SerializableMap<std::string, float> parameters_;
  // Built on first use from the names; a deque keeps group addresses stable.
  std::deque<AudioMixerGroup> groups_;
  bool groupsBuilt_ = false;
};

// Names a group of a mixer in content: {"mixer": "Audio/MainMixer", "group": "Music"}.
class AudioMixerGroupRef {
 public:
  AudioMixerGroupRef() = default;
  // A reference to `group` (none for null); it resolves to that very group.
  explicit AudioMixerGroupRef(AudioMixerGroup* group);

  // Null when unset, or when the mixer cannot be loaded or has no such group.
  AudioMixerGroup* Get() const;
  bool Empty() const { return mixer_.Empty() && cached_ == nullptr; }

  static void Reflect(TypeBuilder<AudioMixerGroupRef>& t) {
    t.Field("mixer", &AudioMixerGroupRef::mixer_).Field("group", &AudioMixerGroupRef::group_);
  }

 private:
  AssetRef<AudioMixer> mixer_;
  std::string group_;
  mutable AudioMixerGroup* cached_ = nullptr;
};

}  // namespace eng
