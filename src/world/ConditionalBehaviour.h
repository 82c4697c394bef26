#pragma once

#include <memory>
#include <vector>

#include "world/BaseBehaviour.h"
#include "world/Condition.h"

// A list inside a list: runs its actions in order until its condition is met (even in the middle
// of an action), or, when the condition allows it (canContinue), until the actions are done.
// Without canContinue it waits, idle, after its last action until the condition is met. An empty
// action list counts as done at once.
class ConditionalBehaviour : public BaseBehaviour {
  ENG_OBJECT(ConditionalBehaviour, BaseBehaviour)

 public:
  ConditionalBehaviour();

  // Always checked; content may give another.
  std::unique_ptr<Condition> condition;
  std::vector<std::unique_ptr<BaseBehaviour>> actions;

  void StartNext(Actor& actor) override;
  void GameUpdate(Actor& actor, float deltaTime) override;
  void OnPathFinished(Actor& actor) override;
  bool IsCompleted() override;
  bool IsValid() override { return ValidateActions(); }
  eng::Vector3 DrawGizmos(const eng::Vector3& lastPosition,
                          const eng::Color& defaultColor) override;

  // The current action completed: on to the next one (started), or done past the last.
  void CheckNext(Actor& actor);
  // The authoring check: at least one action, each valid.
  bool ValidateActions();
  bool IsConditionMet() const;
  bool HasCondition() const { return condition != nullptr; }
  bool MustFinishAction() const { return HasCondition(); }
  int Index() const { return _index; }

  static void Reflect(eng::TypeBuilder<ConditionalBehaviour>& t) {
    t.Field("condition", &ConditionalBehaviour::condition)
        .Field("actions", &ConditionalBehaviour::actions);
  }

 private:
  BaseBehaviour* Current() const;

  int _index = 0;
};
