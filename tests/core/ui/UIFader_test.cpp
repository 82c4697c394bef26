/*
 * Runs the screen fader from Begin to the restart request it raises once the screen is covered,
 * and on to the scene change that clears it again. The fader is a single instance held in
 * UIFader::Instance, and onRestart is static, so a fader must be gone before the next one is made.
 */
#include "core/ui/UIFader.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/SceneManager.h"
#include "support/EngineTest.h"
#include "ui/Image.h"

namespace {

using eng::GameObject;

class UIFaderTest : public test::EngineTest {
 protected:
  UIFader* MakeFader() {
    GameObject* object = GameObject::Create("Fader");
    eng::Image* image = object->AddComponent<eng::Image>();
    UIFader* fader = object->AddComponent<UIFader>();
    fader->img = image;
    return fader;
  }
};

TEST_F(UIFaderTest, AFadeAtDamp65AsksForOneRestartOnTheFrameItCovers) {
  struct Case {
    int fps;
    int restartFrame;
  };
  // Frame 21 at 60 fps is 0.35 s and frame 10 at 30 fps is about 0.33 s: the fade follows elapsed
  // time, rounded to whole frames.
  for (const Case c : {Case{60, 21}, Case{30, 10}}) {
    eng::Engine::SetFramesPerSecond(c.fps);
    UIFader* fader = MakeFader();
    fader->fadeDamp = 6.5f;
    fader->fadeColor = eng::Color(0.05f, 0.05f, 0.05f, 1);
    int frame = 0;
    int restartFrame = 0;
    int restarts = 0;
    eng::ScopedConnection c1 = UIFader::onRestart.Subscribe([&] {
      ++restarts;
      restartFrame = frame;
    });
    fader->Begin();
    // Running to three times the expected frame would expose a second restart request while the
    // screen stays covered.
    for (frame = 1; frame <= 3 * c.restartFrame; ++frame)
      StepFrames(1);
    EXPECT_EQ(restartFrame, c.restartFrame) << c.fps;
    EXPECT_EQ(restarts, 1) << c.fps;
    EXPECT_FLOAT_EQ(fader->img->GetColor().a, 1);

    eng::SceneManager::activeSceneChanged.Raise(nullptr, nullptr);
    StepFrames(1);
    EXPECT_FALSE(fader->start);
    EXPECT_FLOAT_EQ(fader->img->GetColor().a, 0);
    GameObject* object = fader->GetGameObject();
    // Without this the fader of the next pass would find an instance in place and destroy itself.
    eng::Destroy(object);
    StepFrames(1);
  }
}

TEST_F(UIFaderTest, ASecondFaderDestroysItselfAndTheFirstKeepsWorking) {
  UIFader* first = MakeFader();
  UIFader* second = MakeFader();
  EXPECT_EQ(UIFader::Instance.Get(), first);
  // The reference turns false once its object is destroyed, so it can be tested where the raw
  // pointer could not.
  eng::Ref<UIFader> secondRef(second);
  StepFrames(1);
  EXPECT_FALSE(secondRef);
  int restarts = 0;
  eng::ScopedConnection c = UIFader::onRestart.Subscribe([&] { ++restarts; });
  first->fadeDamp = 60;
  first->Begin();
  StepFrames(5);
  EXPECT_EQ(restarts, 1);
}

}  // namespace
