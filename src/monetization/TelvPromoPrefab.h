#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "services/PublisherSdkVideoPlayer.h"
#include "ui/Text.h"

// The cross-promotion box of the gameplay screen. Its owner sets this object active before Show
// and inactive after Hide; `box` shows only once the creative is ready to play.
class TelvPromoPrefab : public eng::Behaviour {
  ENG_OBJECT(TelvPromoPrefab, eng::Behaviour)

 public:
  eng::Ref<eng::GameObject> box;
  eng::Ref<eng::PublisherSdkVideoPlayer> videoPlayer;
  eng::Ref<eng::Text> titleText;
  eng::Ref<eng::Text> buttonText;

  // Sets itself up the first time (the video player and the button among its children), then
  // shows the next promoted app, if one is loaded.
  void Show();
  // Stops the video and hides `box`.
  void Hide();

  static void Reflect(eng::TypeBuilder<TelvPromoPrefab>& t) {
    t.Field("box", &TelvPromoPrefab::box)
        .Field("videoPlayer", &TelvPromoPrefab::videoPlayer)
        .Field("titleText", &TelvPromoPrefab::titleText)
        .Field("buttonText", &TelvPromoPrefab::buttonText);
  }

 private:
  void SetUp();
  void OnPrepared();

  bool setUp_ = false;
};
