/*
 * Turns the status of a lost level into the text on the screen and leaves it through one restart,
 * which asks for an interstitial before the fade.
 */
#include "meta/UILevelFailed.h"

#include <string>

#include "core/Gameplay.h"
#include "core/Var.h"
#include "core/save/SaveData.h"

ENG_REGISTER(UILevelFailed)

std::string_view UILevelFailed::ReasonText(ObjectivesStatus status) {
  switch (status) {
    case ObjectivesStatus::LostKilled:
      return "YOU'VE BEEN KILLED";
    case ObjectivesStatus::LostEsacped:
      return "TARGET ESCAPED";
    case ObjectivesStatus::LostWrongKill:
      return "CIVILIAN KILLED";
    default:
      return "";
  }
}

// Clearing the guard here lets a panel that is shown again take one more restart tap.
void UILevelFailed::Show() {
  UIPanel::Show();
  _restarting = false;
}

void UILevelFailed::SetReason(ObjectivesStatus status) {
  if (eng::Text* text = reason.Get()) text->SetText(std::string(ReasonText(status)));
}

void UILevelFailed::OnRestart() {
  // A second tap during the fade would ask for a second interstitial.
  if (_restarting) return;
  _restarting = true;
  // Without a loaded save the request goes out with level 0.
  Gameplay::ShowInterstitial(kInterstitial, Var::save ? Var::save->level : 0);
  Gameplay::RestartWithFade();
}
