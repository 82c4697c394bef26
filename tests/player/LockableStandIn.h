/*
 * Gives tests a target for homing projectiles that reports its object's current position and an
 * alive flag set by hand.
 */
#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "player/ILockable.h"

namespace test {

// A lockable target where its object stands, alive until told otherwise.
class LockableStandIn : public eng::Behaviour, public ILockable {
  ENG_OBJECT(LockableStandIn, eng::Behaviour)

 public:
  bool alive = true;

  eng::Vector3 ReturnTarget() override { return GetTransform()->Position(); }
  bool AliveCheck() override { return alive; }

  // The object belongs to the scene; a caller done with it destroys the game object.
  static LockableStandIn* At(const eng::Vector3& position) {
    eng::GameObject* g = eng::GameObject::Create("Lockable");
    g->GetTransform()->SetPosition(position);
    return g->AddComponent<LockableStandIn>();
  }
};

}  // namespace test
