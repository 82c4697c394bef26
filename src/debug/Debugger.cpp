#include "debug/Debugger.h"

#include "engine/ResetRegistry.h"

ENG_REGISTER(Debugger);

namespace {
const bool kDebuggerReset = (eng::ResetRegistry::Add(&Debugger::Reset), true);
}

void Debugger::Reset() {
  Instance.Reset();
}

void Debugger::Awake() {
  Instance = this;
}
