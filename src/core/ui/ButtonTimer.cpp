/*
 * Runs two clocks down by frame time, one for the text and one for the callback. A non-empty
 * _onCheck is also the running flag, so an empty callback halts both.
 */
#include "core/ui/ButtonTimer.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"

ENG_REGISTER(ButtonTimer)

using namespace eng;

void ButtonTimer::Awake() {
  _text = GetComponentInChildren<Text>(true);
}

void ButtonTimer::SetWatch(float time, float checkTime, std::function<void()> onCheck) {
  _time = time;
  _checkTime = checkTime;
  _progress = checkTime;
  _onCheck = std::move(onCheck);
}

void ButtonTimer::Stop() {
  _onCheck = nullptr;
}

void ButtonTimer::Update() {
  if (!_onCheck) return;
  const float dt = Time::DeltaTime();
  _time -= dt;
  // Rounded down: 2.7 shows 2, and 0.4 still shows 0.
  if (Text* text = _text.Get())
    text->SetText(_time > 0 ? std::to_string(static_cast<int>(std::floor(_time))) : std::string());
  _progress -= dt;
  if (_progress < 0) {
    // Restarted before the call, so a SetWatch inside the callback keeps its own values.
    _progress = _checkTime;
    // A copy: the callback may Stop or set a new watch.
    const std::function<void()> check = _onCheck;
    check();
  }
}
