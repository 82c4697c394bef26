/*
 * Passes the component's own object to TelvKit when it awakes.
 */
#include "monetization/TelvKitGdprScreen.h"

#include "engine/GameObject.h"
#include "monetization/TelvKit.h"

ENG_REGISTER(TelvKitGdprScreen);

void TelvKitGdprScreen::Awake() {
  TelvKit::setConsentScreen(GetGameObject());
}
