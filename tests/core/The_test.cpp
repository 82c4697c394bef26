/*
 * Checks how the static handles in The behave when their objects die, when a process reset runs
 * and when a scene is loaded again. Two readings are compared: Get(), which is null once the
 * object is gone, and Serial(), which is 0 only after the handle itself has been cleared. The
 * handles are shared by the whole process, so each test assigns or loads what it needs first.
 */
#include "core/The.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "camera/Camera.h"
#include "core/GameResources.h"
#include "core/audio/Sounds.h"
#include "core/ui/UIController.h"
#include "core/ui/UICurrencies.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneManager.h"
#include "support/EngineTest.h"
#include "ui/Canvas.h"

namespace {

class TheTest : public test::EngineTest {};

TEST_F(TheTest, EntryReadsEmptyOnceItsObjectIsDestroyed) {
  eng::GameObject* top = eng::GameObject::Create("TopUI");
  The::TopUI = top->AddComponent<eng::Canvas>();
  ASSERT_TRUE(The::TopUI);
  // The check waits one frame, so it also holds for a destroy that is carried out at the end of
  // the frame.
  eng::Destroy(top);
  StepFrames(1);
  EXPECT_FALSE(The::TopUI);
  EXPECT_EQ(The::TopUI.Get(), nullptr);
}

TEST_F(TheTest, ProcessResetForgetsTheEntriesNotOnlyTheirObjects) {
  // A handle to a destroyed object reads empty but still names it; a fresh process names none.
  eng::GameObject* holder = eng::GameObject::Create("Entries");
  The::UI = holder->AddComponent<UIController>();
  The::Currency = holder->AddComponent<UICurrencies>();
  The::TopUI = holder->AddComponent<eng::Canvas>();
  The::UICamera = holder->AddComponent<eng::Camera>();
  // Going through the registry rather than The::Reset also proves that the entries are hooked up
  // to the process-wide reset.
  eng::ResetRegistry::ResetAll();
  EXPECT_EQ(The::TopUI.Serial(), 0u);
  EXPECT_EQ(The::UICamera.Serial(), 0u);
  EXPECT_EQ(The::Currency.Serial(), 0u);
  EXPECT_EQ(The::UI.Serial(), 0u);

  // The reset empties an entry whose object still lives.
  The::TopUI = eng::GameObject::Create("TopUI")->AddComponent<eng::Canvas>();
  The::Reset();
  EXPECT_EQ(The::TopUI.Get(), nullptr);
  EXPECT_EQ(The::TopUI.Serial(), 0u);
}

TEST_F(TheTest, AGameplayReloadRefillsTheSceneEntriesAndKeepsTheRegistry) {
  Restart(ShippedContent());
  ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
  StepFrames(1);
  // Plain function pointers let one table cover four handles of different types; the lambdas
  // capture nothing, so they convert.
  struct Entry {
    const char* name;
    uint64_t (*serial)();
    bool (*live)();
  };
  const Entry scene[] = {
      {"UI", [] { return The::UI.Serial(); }, [] { return The::UI.Get() != nullptr; }},
      {"TopUI", [] { return The::TopUI.Serial(); }, [] { return The::TopUI.Get() != nullptr; }},
      {"Currency", [] { return The::Currency.Serial(); },
       [] { return The::Currency.Get() != nullptr; }},
      {"UICamera", [] { return The::UICamera.Serial(); },
       [] { return The::UICamera.Get() != nullptr; }}};
  uint64_t before[std::size(scene)];
  for (size_t i = 0; i < std::size(scene); ++i) {
    ASSERT_TRUE(scene[i].live()) << scene[i].name;
    before[i] = scene[i].serial();
  }
  GameResources* resources = The::Resources.Get();
  Sounds* sounds = The::UISounds.Get();
  ASSERT_NE(resources, nullptr);
  ASSERT_NE(sounds, nullptr);

  // Loading the same scene again builds new objects. A live handle with a changed serial was
  // therefore refilled, not merely left alone.
  ASSERT_TRUE(eng::SceneManager::LoadScene("Gameplay"));
  StepFrames(1);
  for (size_t i = 0; i < std::size(scene); ++i) {
    EXPECT_TRUE(scene[i].live()) << scene[i].name;
    EXPECT_NE(scene[i].serial(), before[i]) << scene[i].name << " still names the old scene's";
  }
  EXPECT_EQ(The::Resources.Get(), resources);
  EXPECT_EQ(The::UISounds.Get(), sounds);
}

}  // namespace
