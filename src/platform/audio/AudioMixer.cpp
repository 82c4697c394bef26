/*
 * Looks up a mixer's groups and parameters by name, and lets a group be referenced by mixer path
 * plus group name. Groups are built from their names on first use.
 */
#include "audio/AudioMixer.h"

ENG_REGISTER(eng::AudioMixer);

namespace eng {

void AudioMixer::BuildGroups() {
  if (groupsBuilt_) return;
  // Without this flag each lookup would append the groups again.
  groupsBuilt_ = true;
  for (const std::string& name : groupNames_)
    groups_.emplace_back(this, name);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
  BuildGroups();
  for (AudioMixerGroup& g : groups_) {
    if (g.Name() == name) return &g;
  }
  return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::Groups() {
  BuildGroups();
  std::vector<AudioMixerGroup*> all;
  for (AudioMixerGroup& g : groups_)
    all.push_back(&g);
  return all;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  for (const auto& [key, v] : parameters_) {
    if (key == name) {
      value = v;
      return true;
    }
  }
  // An unknown name leaves the caller's value untouched.
  return false;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  for (auto& [key, v] : parameters_) {
    if (key == name) {
      v = value;
      return true;
    }
  }
  // Unknown names are refused, not added.
  return false;
}

AudioMixerGroupRef::AudioMixerGroupRef(AudioMixerGroup* group) : cached_(group) {
  if (group == nullptr) return;
  mixer_ = AssetRef<AudioMixer>(group->Mixer()->Path());
  group_ = group->Name();
}

AudioMixerGroup* AudioMixerGroupRef::Get() const {
  // A found group is cached; a failed lookup leaves null, so the next call tries again.
  if (cached_ == nullptr && !mixer_.Empty()) {
    if (AudioMixer* mixer = mixer_.Get()) cached_ = mixer->FindGroup(group_);
  }
  return cached_;
}

}  // namespace eng
