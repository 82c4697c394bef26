/*
 * Checks that a key press shows as going down in exactly one frame, the one after Press, using a
 * behaviour that records the state at each Update.
 */
#include "input/Keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

std::vector<bool> seen;

class BackWatcher : public eng::Behaviour {
  ENG_OBJECT(BackWatcher, eng::Behaviour)

 public:
  void Update() override { seen.push_back(eng::Keys::WentDown(eng::Key::Escape)); }
};

class KeysTest : public test::EngineTest {};

TEST_F(KeysTest, TheBackKeyIsDownForOneFrameOnly) {
  // The record is shared at file level, so a repeated run would otherwise start with old entries.
  seen.clear();
  eng::GameObject::Create("Watcher")->AddComponent<BackWatcher>();
  StepFrames(1);
  eng::Keys::Press(eng::Key::Escape);
  eng::Keys::Press(eng::Key::Escape);                   // twice before a frame is still one press
  EXPECT_FALSE(eng::Keys::WentDown(eng::Key::Escape));  // not before the next frame
  StepFrames(3);
  // One frame before the press, then three after it.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false}));
}

}  // namespace

ENG_REGISTER(BackWatcher)
