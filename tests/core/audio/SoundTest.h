#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "core/GameFixture.h"
#include "core/audio/AudioManager.h"
#include "core/audio/SoundEffect.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace test {

// The game's content with a few test clips, and an audio manager on an object of its own:
// "Test/A", "Test/B" and "Test/C" last 10 s, "Test/Short" 0.25 s. Effects made with NewEffect
// belong to the test.
class SoundTest : public GameFixture {
 protected:
  static constexpr const char* kA = "Test/A";
  static constexpr const char* kB = "Test/B";
  static constexpr const char* kC = "Test/C";
  static constexpr const char* kShort = "Test/Short";

  void SetUp() override {
    GameFixture::SetUp();
    for (const char* clip : {kA, kB, kC})
      WriteContent(clip, R"({"type": "AudioClip", "length": 10})");
    WriteContent(kShort, R"({"type": "AudioClip", "length": 0.25})");
    manager = NewManager();
  }

  void TearDown() override {
    effects_.clear();
    GameFixture::TearDown();
  }

  Corvanta::AudioManager* NewManager() {
    return eng::GameObject::Create("AudioManager")->AddComponent<Corvanta::AudioManager>();
  }

  SoundEffect& NewEffect(std::initializer_list<const char*> clips) {
    effects_.push_back(std::make_unique<SoundEffect>());
    SoundEffect& effect = *effects_.back();
    for (const char* clip : clips)
      effect.clips.emplace_back(clip);
    return effect;
  }

  static std::string ClipOf(const eng::AudioSource* source) {
    return source != nullptr && source->Clip() != nullptr ? source->Clip()->Path() : "";
  }

  static eng::AudioMixerGroup* Group(const char* name) {
    return eng::Resources::Load<eng::AudioMixer>("Audio/MainMixer")->FindGroup(name);
  }

  Corvanta::AudioManager* manager = nullptr;

 private:
  std::vector<std::unique_ptr<SoundEffect>> effects_;
};

}  // namespace test
