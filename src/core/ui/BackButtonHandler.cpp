/*
 * Keeps the list of back events and invokes its last entry on an Escape press. The list holds
 * plain pointers, so an owner must pop its event before that event is destroyed.
 */
#include "core/ui/BackButtonHandler.h"

#include <algorithm>

#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "input/Keys.h"

ENG_REGISTER(BackButtonHandler)

using namespace eng;

namespace {
const bool kBackButtonHandlerReset = (ResetRegistry::Add(&BackButtonHandler::Reset), true);
}

void BackButtonHandler::PushEvent(WiredEvent<>* event) {
  if (event == nullptr) return;
  // An event already in the list keeps its place; pushing it again does not raise it to the top.
  if (std::find(actions.begin(), actions.end(), event) == actions.end()) actions.push_back(event);
}

void BackButtonHandler::PopEvent(WiredEvent<>* event) {
  const auto it = std::find(actions.begin(), actions.end(), event);
  if (it != actions.end()) actions.erase(it);
}

void BackButtonHandler::Update() {
  if (!Keys::WentDown(Key::Escape) || actions.empty()) return;
  if (handledFrame_ == Time::FrameCount()) return;
  handledFrame_ = Time::FrameCount();
  actions.back()->Invoke();
}

void BackButtonHandler::Reset() {
  actions.clear();
  handledFrame_ = -1;
}
