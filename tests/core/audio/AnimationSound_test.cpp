/*
 * Checks the component through which animations play sounds on a character. The body carrying it
 * sits below a root that holds the actor, so the kind-specific calls must look up the hierarchy to
 * decide whether to play. Results are read from the play log and from the sound manager's flat and
 * 3D sources. The last test drives the same path from a real animation clip event.
 */
#include "core/audio/AnimationSound.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "audio/AudioPlayLog.h"
#include "core/audio/SoundTest.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

// Stand-ins for the characters, known to the sounds by their reflected names only.
namespace animation_sound_test {

class Actor : public eng::Behaviour {
  ENG_OBJECT(Actor, eng::Behaviour)
};
class Enemy : public Actor {
  ENG_OBJECT(Enemy, Actor)
};
// Deriving from Enemy matters: a boss must also play the sounds meant for enemies, so the boss row
// of the table expects both.
class Boss : public Enemy {
  ENG_OBJECT(Boss, Enemy)
};
class Pedestrian : public Actor {
  ENG_OBJECT(Pedestrian, Actor)
};

}  // namespace animation_sound_test

namespace {

namespace kinds = animation_sound_test;

class AnimationSoundTest : public test::SoundTest {
 protected:
  // The base set-up has to run first, since the content and the loaded effect build on it.
  void SetUp() override {
    SoundTest::SetUp();
    WriteContent("Test/Step", R"({"type": "SoundEffect", "clips": ["Test/Short"]})");
    step = eng::Resources::Load<SoundEffect>("Test/Step");
    // With the limit at 0 the repeated plays in these tests all get through, so the counts below
    // are exact.
    step->maxConcurrentSounds = 0;
  }

  // A body under a character root carrying `addActor`'s component.
  AnimationSound* Body(const std::function<void(eng::GameObject&)>& addActor) {
    eng::GameObject* root = eng::GameObject::Create("Character");
    // The body is given no offset, so this is also the place where its 3D sounds are expected.
    root->GetTransform()->SetPosition(eng::Vector3(2, 0, 9));
    addActor(*root);
    eng::GameObject* body = eng::GameObject::Create("Body", root->GetTransform());
    return body->AddComponent<AnimationSound>();
  }

  size_t Plays() const { return eng::AudioPlayLog::TotalCount(); }

  SoundEffect* step = nullptr;
};

TEST_F(AnimationSoundTest, KindPlaysSoundOnlyOnTheirKind) {
  using Play = std::function<void(AnimationSound&, SoundEffect*)>;
  struct Case {
    const char* actor;
    std::function<void(eng::GameObject&)> add;
    bool enemy, boss, civilian;
  };
  const Case cases[] = {
      {"no actor", [](eng::GameObject&) {}, false, false, false},
      {"another actor", [](eng::GameObject& o) { o.AddComponent<kinds::Actor>(); }, false, false,
       false},
      {"enemy", [](eng::GameObject& o) { o.AddComponent<kinds::Enemy>(); }, true, false, false},
      {"boss", [](eng::GameObject& o) { o.AddComponent<kinds::Boss>(); }, true, true, false},
      {"pedestrian", [](eng::GameObject& o) { o.AddComponent<kinds::Pedestrian>(); }, false, false,
       true},
  };
  // Called through std::function, a member function takes its object as the first argument, so the
  // three methods share one signature.
  const std::pair<Play, const char*> plays[] = {
      {&AnimationSound::PlaySoundEffectForEnemy, "for enemy"},
      {&AnimationSound::PlaySoundEffectForBoss, "for boss"},
      {&AnimationSound::PlaySoundEffectForCivilian, "for civilian"},
  };
  for (const Case& c : cases) {
    AnimationSound* sound = Body(c.add);
    const bool expected[] = {c.enemy, c.boss, c.civilian};
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::string(c.actor) + ", " + plays[i].second);
      const size_t before = Plays();
      plays[i].first(*sound, step);
      // Compares growth of the log, not a total, because plays from earlier rows are still
      // counted.
      EXPECT_EQ(Plays() > before, expected[i]);
      // A null effect must be harmless for every kind, including the ones that do match.
      plays[i].first(*sound, nullptr);
    }
  }
}

TEST_F(AnimationSoundTest, PlaysAtTheObjectOrFlat) {
  AnimationSound* sound = Body([](eng::GameObject&) {});
  WriteContent("Test/Both",
               R"({"type": "SoundGroup", "soundEffects": ["Test/Step", "Test/Step"]})");
  SoundGroup* group = eng::Resources::Load<SoundGroup>("Test/Both");
  sound->PlaySoundEffect(step);
  sound->PlaySoundGroup(group);
  // One source for the effect and two for the group, which names the same effect twice, makes
  // three. The 3D calls below add up the same way but land in their own list.
  EXPECT_EQ(manager->AudioSources().size(), 3u);
  sound->PlaySoundEffect3D(step);
  sound->PlaySoundGroup3D(group);
  ASSERT_EQ(manager->AudioSources3D().size(), 3u);
  for (const auto& source : manager->AudioSources3D())
    EXPECT_EQ(source->GetTransform()->Position(), eng::Vector3(2, 0, 9));
  const size_t before = Plays();
  sound->PlaySoundEffect(nullptr);
  sound->PlaySoundEffect3D(nullptr);
  sound->PlaySoundGroup(nullptr);
  sound->PlaySoundGroup3D(nullptr);
  EXPECT_EQ(Plays(), before);
}

TEST_F(AnimationSoundTest, AnAnimationEventPlaysTheEffectItNames) {
  WriteContent("Test/Walk", R"({"type": "AnimationClip", "length": 1, "loop": true,
      "events": [{"time": 0.1, "function": "PlaySoundEffect3D", "asset": "Test/Step"}]})");
  WriteContent("Test/Walker", R"({"type": "AnimatorController", "layers": [{"name": "Base Layer",
      "defaultState": "Walk", "states": [{"name": "Walk", "clip": "Test/Walk"}]}]})");
  AnimationSound* sound = Body([](eng::GameObject&) {});
  // The animator sits on the same object as AnimationSound, where the event's function name is
  // looked up.
  sound->GetGameObject()->AddComponent<eng::Animator>()->SetController(
      eng::Resources::Load<eng::AnimatorController>("Test/Walker"));
  // The event is at 0.1 s in a looping clip of 1 s, so 0.2 s passes it once and the next would
  // come only at 1.1 s.
  StepSeconds(0.2);
  ASSERT_EQ(eng::AudioPlayLog::TotalCount(), 1u);
  EXPECT_EQ(eng::AudioPlayLog::Entries().back().clip, kShort);
  EXPECT_EQ(eng::AudioPlayLog::Entries().back().position, eng::Vector3(2, 0, 9));
}

}  // namespace
