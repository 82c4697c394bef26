#pragma once

// The game's start as a phone runs it, shared by the command line and the end-to-end tests: the
// publisher services start before the first scene, then scene 0 of the build list (the loading
// scene) loads and hands over to the gameplay scene, whose controller loads the saved game and
// the level.
class GameStartUp {
 public:
  struct Options {
    // The player accepts the publisher services' consent screen when it opens (after the
    // settings' answer time), whatever answer the services' settings give.
    bool acceptConsent = false;
  };

  // After eng::Engine::Init, once per process; the caller then runs the frames. False (logged)
  // when the build list has no scene.
  static bool Begin(const Options& options);

  // A fresh process: not begun.
  static void Reset();
};
