// The input phase of the frame: keys, then fingers and the interface's pointer events. It runs
// after the canvases are fitted to the screen, so hit tests see this frame's layout.
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "input/Keys.h"
#include "input/Touch.h"
#include "ui/Canvas.h"

namespace eng {
namespace {

class InputSystem : public EngineSystem {
 public:
  int Order() const override { return Canvas::kSystemOrder + 1; }
  void OnInput() override {
    Keys::BeginFrame();
    Touch::BeginFrame();
  }
};

InputSystem system;
const bool kSystem = (Engine::AddSystem(&system), true);

}  // namespace
}  // namespace eng
