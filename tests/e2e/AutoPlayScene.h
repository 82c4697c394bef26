#pragma once

#include <optional>

#include "AutoPlayer.h"
#include "engine/Log.h"
#include "player/PlayScene.h"

namespace test {

// The shipped gameplay scene played by the headless player.
class AutoPlayScene : public PlayScene {
 protected:
  // Plays the loaded level until it ends, for at most five minutes of game time; the level's
  // line is logged.
  std::optional<AutoPlayer::LevelEnd> Play(AutoPlayer& player) {
    std::optional<AutoPlayer::LevelEnd> end;
    player.SetRestarts(false);
    player.OnLevelEnded([&end](const AutoPlayer::LevelEnd& e) { end = e; });
    for (int frame = 0; frame < 60 * 300 && !end; ++frame) {
      player.Update();
      StepFrames(1);
    }
    if (end) eng::Log::Info("Autoplay run: {}", end->Line());
    return end;
  }
};

}  // namespace test
