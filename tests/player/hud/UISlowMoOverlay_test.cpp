/*
 * Plays the first level under different remote settings, raises slow-motion scales and reads the
 * alpha of the overlay's image. The tint appears only in an automatic level with a slow-motion
 * timer above zero, and stays clear once the result is in. Play has to pass the remote values on
 * before it starts the level, since they decide its mode.
 */
#include "player/hud/UISlowMoOverlay.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameEvents.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "math/Color.h"
#include "player/PlayScene.h"
#include "ui/Image.h"
#include "world/ObjectivesStatus.h"

namespace {

class UISlowMoOverlayTest : public test::PlayScene {
 protected:
  // The first level, played as a level of `mode`, with the remote slow-motion time `timer`.
  void Play(const char* mode, float timer) {
    eng::Json remote = {{"gameplay_slowdown_timer", timer}};
    if (std::string(mode) == "automatic") {
      // These two entries turn the first level into an automatic one; for the sniper case they are
      // simply left out.
      remote["worlds_structure"] = R"({"worlds": [{"structure": [2]}]})";
      remote["levels_automatic"] = R"({"m_keys": [1], "m_values": [{"list": ["Level_1_1"]}]})";
    }
    UseRemote(remote);
    StartLevel();
    overlay = eng::GameObject::FindObjectOfType<UISlowMoOverlay>()->GetComponent<eng::Image>();
  }

  float Tint(float scale) const {
    GameEvents::onSlowMo.Raise(scale);
    return overlay->GetColor().a;
  }

  eng::Image* overlay = nullptr;
};

TEST_F(UISlowMoOverlayTest, AnAutomaticLevelTintsBySlowMotionUpToATenth) {
  Play("automatic", 2);
  struct Case {
    float scale, alpha;
  };
  // The alpha is 1 minus the scale, kept between 0 and 0.1. A scale of 0.95 gives 0.05, 0.2 would
  // give 0.8 and is cut to 0.1, and 1.5 would give -0.5 and becomes 0.
  for (const Case c : {Case{0.2f, 0.1f}, Case{0.95f, 0.05f}, Case{0, 0.1f}, Case{1, 0},
                       Case{0.5f, 0.1f}, Case{1.5f, 0}}) {
    EXPECT_NEAR(Tint(c.scale), c.alpha, 1e-6f) << c.scale;
  }
  // After the result the win's own slow motion leaves the screen clear.
  Tint(0.5f);
  GameEvents::onGameStatusChanged.Raise(ObjectivesStatus::Win, ObjectivesStatusData{});
  EXPECT_FLOAT_EQ(overlay->GetColor().a, 0);
  EXPECT_FLOAT_EQ(Tint(0.2f), 0);
}

TEST_F(UISlowMoOverlayTest, NoTintInASniperLevel) {
  Play("sniper", 2);
  EXPECT_FLOAT_EQ(Tint(0.2f), 0);
}

TEST_F(UISlowMoOverlayTest, WithoutTheRemoteTimerTheTintIsLeftAlone) {
  Play("automatic", 0);
  // An alpha of 0.3 lies above the tint's limit of 0.1, so finding it unchanged proves that the
  // overlay was not written to.
  overlay->SetColor(eng::Color(1, 1, 1, 0.3f));
  EXPECT_FLOAT_EQ(Tint(0.2f), 0.3f);
}

}  // namespace
