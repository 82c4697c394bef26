#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Serializable.h"
#include "math/Color.h"
#include "math/Vector3.h"

class Actor;
class POIPoints;

// One step of an actor's behaviour list: started when it becomes current, stepped each actor step,
// told when the actor's path or vehicle ride ends, asked after each step whether it is completed.
// Behaviours are level content: each list element names its class by type tag, and only the
// registered classes derived from BaseBehaviour (Registered()) may appear in a list; an unknown
// tag is logged with its place in the file and left out.
class BaseBehaviour : public eng::Serializable {
  ENG_OBJECT(BaseBehaviour, eng::Serializable)

 public:
  // Set by Complete() and by behaviours that finish by themselves.
  bool done = false;

  // The behaviour becomes current; it may complete here (the actor asks only after the next
  // step).
  virtual void StartNext(Actor& actor) = 0;
  virtual void OnPathFinished(Actor& actor);
  virtual void GameUpdate(Actor& actor, float deltaTime);
  // Where a moving behaviour goes.
  virtual eng::Vector3 GetPoint();
  // The authoring check of this one behaviour.
  virtual bool IsValid();
  virtual bool IsCompleted();
  virtual bool IsFinalAction();
  // Level-editor drawing from `lastPosition`; returns where the next behaviour draws from.
  virtual eng::Vector3 DrawGizmos(const eng::Vector3& lastPosition, const eng::Color& defaultColor);
  // Once, on the first behaviour of the calm list, when the actor installs its lists.
  virtual void Initialize(Actor& actor);
  virtual void Complete();
  // A car ride: completed when its actor gets out of the vehicle.
  virtual bool IsDrive() const { return false; }

  // The type tags a behaviour list accepts, sorted.
  static std::vector<std::string> Registered();
  // The authoring check of a list inside a behaviour: not empty, and every behaviour valid.
  static bool IsListValid(const std::vector<std::unique_ptr<BaseBehaviour>>& list);

 protected:
  BaseBehaviour() = default;

  // The level's points, covers and exits, as the AI director hands them out; null without them.
  static POIPoints* LevelPoints();
  // The list's behaviour at `index`; null outside the list.
  static BaseBehaviour* At(const std::vector<std::unique_ptr<BaseBehaviour>>& list, int index);
  // Level-editor drawing of one leg of the route: a gizmo arrow from `from` to `to` in `color`.
  // Returns `to`, where the next behaviour draws from.
  static eng::Vector3 DrawLeg(const eng::Vector3& from, const eng::Vector3& to,
                              const eng::Color& color);
};
