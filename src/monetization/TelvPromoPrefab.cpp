/*
 * Plays promoted creatives in a box: Show hides the box and asks for the next creative, and the
 * player's prepared signal brings the box back.
 */
#include "monetization/TelvPromoPrefab.h"

#include "monetization/TelvKitPromo.h"
#include "ui/Button.h"

ENG_REGISTER(TelvPromoPrefab);

void TelvPromoPrefab::Show() {
  if (!setUp_) SetUp();
  if (!videoPlayer) return;
  // Until the new creative is ready, the box would show the last one.
  if (box) box->SetActive(false);
  TelvKitPromo::ShowNext(videoPlayer, titleText, buttonText);
}

void TelvPromoPrefab::Hide() {
  if (videoPlayer) videoPlayer->Stop();
  if (box) box->SetActive(false);
}

void TelvPromoPrefab::SetUp() {
  if (!videoPlayer)
    videoPlayer = GetGameObject()->GetComponentInChildren<eng::PublisherSdkVideoPlayer>(true);
  if (!videoPlayer) return;
  // Set only after a player was found, so a Show without one searches again, while the listeners
  // below are added once.
  setUp_ = true;
  if (eng::Button* button = GetGameObject()->GetComponentInChildren<eng::Button>(true))
    button->OnClick().AddListener(this, [] { TelvKitPromo::Click(); });
  videoPlayer->prepared.Subscribe(this, &TelvPromoPrefab::OnPrepared);
  if (box) box->SetActive(false);
}

void TelvPromoPrefab::OnPrepared() {
  if (box) box->SetActive(true);
}
