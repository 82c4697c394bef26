#pragma once

#include <memory>
#include <vector>

#include "math/Color.h"
#include "world/BaseBehaviour.h"

// Runs the behaviours of its route in order, round and round; it never completes. Only route
// behaviours that reset themselves on start (Wait, GoTo) repeat meaningfully: one whose done flag
// stays set (GoToCover, Interact) completes at once on later rounds. An empty route leaves the
// actor where it is, logged once.
class Patrol : public BaseBehaviour {
  ENG_OBJECT(Patrol, BaseBehaviour)

 public:
  std::vector<std::unique_ptr<BaseBehaviour>> route;
  // The route's colour in the level editor; clear means cyan.
  eng::Color debugColor = eng::Color::cyan();

  void StartNext(Actor& actor) override;
  void GameUpdate(Actor& actor, float deltaTime) override;
  void OnPathFinished(Actor& actor) override;
  bool IsValid() override { return ValidateRoute(); }
  eng::Vector3 DrawGizmos(const eng::Vector3& lastPosition,
                          const eng::Color& defaultColor) override;

  // The current route behaviour completed: the next one (the first after the last) starts.
  void CheckNext(Actor& actor);
  // The authoring check: at least one behaviour, each valid.
  bool ValidateRoute() const;
  int Index() const { return _index; }

  static void Reflect(eng::TypeBuilder<Patrol>& t) {
    t.Field("route", &Patrol::route)
        .Field("debugColor", &Patrol::debugColor)
        .Rule("a route of at least one behaviour",
              [](const Patrol& p) { return !p.route.empty(); });
  }

 private:
  BaseBehaviour* Current() const;

  int _index = 0;
  bool _warned = false;
};
