/*
 * Takes a promo box through its whole cycle: shown with nothing loaded, shown after a load,
 * clicked, hidden and shown again. The publisher settings supply a response with one promo line,
 * whose title ends up in the box and whose link the button opens. The box waits for its video, so
 * showing takes effect a frame later, while hiding works at once.
 */
#include "monetization/TelvPromoPrefab.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "monetization/TelvKitPromo.h"
#include "services/PublisherSdk.h"
#include "services/PublisherSdkPromo.h"
#include "services/PublisherSdkSettings.h"
#include "support/EngineTest.h"
#include "ui/Button.h"

namespace {

class TelvPromoPrefabTest : public test::EngineTest {};

TEST_F(TelvPromoPrefabTest, BoxShowsOnceTheCreativePlaysAndTheButtonOpensTheLink) {
  eng::PublisherSdkSettings settings;
  // With both times at zero, the waits below can be counted in frames.
  settings.promo.delay_seconds = 0;
  settings.promo.creative_seconds = 0;
  settings.promo.response = eng::Json{{"lines",
                                       {{{"app_title", "A"},
                                         {"app_scheme", "a://"},
                                         {"click_url", "https://store.example/a"},
                                         {"creative_button", "Play"},
                                         {"creative_url", "https://cdn.example/a.mp4"}}}}};
  eng::PublisherSdk::SetSettings(settings);

  eng::GameObject* root = eng::GameObject::Create("Promo");
  eng::GameObject* box = eng::GameObject::Create("Box", root->GetTransform());
  eng::GameObject* video = eng::GameObject::Create("Video", box->GetTransform());
  auto* player = video->AddComponent<eng::PublisherSdkVideoPlayer>();
  auto* button =
      eng::GameObject::Create("Button", box->GetTransform())->AddComponent<eng::Button>();
  auto* prefab = root->AddComponent<TelvPromoPrefab>();
  // Only the box and the title are handed over; the component finds the player and the button
  // itself.
  prefab->box = box;
  prefab->titleText =
      eng::GameObject::Create("Title", box->GetTransform())->AddComponent<eng::Text>();

  // Nothing loaded yet: the box stays hidden.
  prefab->Show();
  StepFrames(2);
  EXPECT_FALSE(box->ActiveSelf());
  EXPECT_EQ(prefab->videoPlayer.Get(), player);

  TelvKitPromo::Load();
  StepFrames(5);
  prefab->Show();
  // Show fills in the title at once, but the box stays hidden until the next frame, when the
  // creative plays.
  EXPECT_FALSE(box->ActiveSelf());
  EXPECT_EQ(prefab->titleText->GetText(), "A");
  StepFrames(1);
  EXPECT_TRUE(box->ActiveSelf());
  EXPECT_TRUE(player->IsPlaying());

  button->OnClick().Invoke();
  EXPECT_EQ(eng::PublisherSdkPromo::OpenedLinks(),
            std::vector<std::string>{"https://store.example/a"});

  prefab->Hide();
  EXPECT_FALSE(box->ActiveSelf());
  EXPECT_FALSE(player->IsPlaying());
  // Showing again binds the button no second time.
  prefab->Show();
  StepFrames(1);
  button->OnClick().Invoke();
  // One link comes from each click; a second binding would have made it three.
  EXPECT_EQ(eng::PublisherSdkPromo::OpenedLinks().size(), 2u);
}

}  // namespace
