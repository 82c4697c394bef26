/*
 * Quits on confirmation and hides on refusal; once quitting has begun, both buttons do nothing.
 */
#include "meta/UIExit.h"

#include "engine/Log.h"
#include "services/Device.h"

ENG_REGISTER(UIExit)

void UIExit::OnYes() {
  if (_quitting) return;
  _quitting = true;
  eng::Log::Info("The player quits the game");
  eng::Device::Quit();
}

void UIExit::OnNo() {
  if (!_quitting) Hide();
}
