#include "debug/Debugger.h"

#include <gtest/gtest.h>

#include "core/GameFixture.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"

namespace {

class DebuggerTest : public test::GameFixture {};

TEST_F(DebuggerTest, TheScenesDebuggerIsReachedWhileItLives) {
  EXPECT_EQ(Debugger::Instance.Get(), nullptr);
  eng::GameObject* object = eng::GameObject::Create("Debugger");
  Debugger* debugger = object->AddComponent<Debugger>();
  EXPECT_EQ(Debugger::Instance.Get(), debugger);
  EXPECT_FALSE(debugger->debugEnabled);
  eng::Destroy(object);
  StepFrames(1);
  EXPECT_EQ(Debugger::Instance.Get(), nullptr);
}

TEST_F(DebuggerTest, ASaveFileIsNamedByTheLastPartOfItsPath) {
  WriteContent("Data/Debug/World2Boss", R"({"type": "DebugSaveFile", "text": "{\"level\": 24}"})");
  const DebugSaveFile* file = eng::Resources::Load<DebugSaveFile>("Data/Debug/World2Boss");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Name(), "World2Boss");
  EXPECT_EQ(file->text, R"({"level": 24})");
}

}  // namespace
