#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "ui/Text.h"

// A countdown on a button: the text shows the whole seconds left (empty once they run out), and
// a callback runs every checkTime seconds until Stop.
class ButtonTimer : public eng::Behaviour {
  ENG_OBJECT(ButtonTimer, eng::Behaviour)

 public:
  void SetWatch(float time, float checkTime, std::function<void()> onCheck);
  // Freezes the text and ends the checks.
  void Stop();

 protected:
  void Awake() override;
  void Update() override;

 private:
  eng::Ref<eng::Text> _text;
  float _time = 0;
  float _checkTime = 0;
  float _progress = 0;
  std::function<void()> _onCheck;
};
