#pragma once

// Small interface scenes built in code, shared by the ui, input and camera suites.

#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "math/Vector2.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace uitest {

// A component whose content-callable methods record what they were given.
class Receiver : public eng::Behaviour {
  ENG_OBJECT(Receiver, eng::Behaviour)

 public:
  int count = 0;
  int total = 0;
  float scale = 0;
  bool flag = false;
  std::string label;

  void Count() { ++count; }
  void Add(int n) { total += n; }
  void Scale(float s) { scale = s; }
  void Flag(bool on) { flag = on; }
  void Label(const std::string& text) { label = text; }

  static void Reflect(eng::TypeBuilder<Receiver>& t) {
    t.Method("Count", &Receiver::Count)
        .Method("Add", &Receiver::Add)
        .Method("Scale", &Receiver::Scale)
        .Method("Flag", &Receiver::Flag)
        .Method("Label", &Receiver::Label);
  }
};

struct Layout {
  eng::Vector2 anchorMin{0.5f, 0.5f};
  eng::Vector2 anchorMax{0.5f, 0.5f};
  eng::Vector2 pivot{0.5f, 0.5f};
  eng::Vector2 anchoredPosition;
  eng::Vector2 sizeDelta{100, 100};
};

// An Overlay canvas on a new root object: canvas units are screen pixels.
inline eng::Canvas* MakeCanvas(const char* name = "Canvas") {
  return eng::GameObject::Create(name)->AddComponent<eng::Canvas>();
}

// An element under `parent` laid out by `layout`, with an Image unless `image` is false.
inline eng::RectTransform* MakeElement(eng::Component* parent, const char* name,
                                       const Layout& layout = {}, bool image = true) {
  eng::GameObject* g = eng::GameObject::Create(name, parent->GetTransform());
  auto* rect = g->AddComponent<eng::RectTransform>();
  rect->SetAnchorMin(layout.anchorMin);
  rect->SetAnchorMax(layout.anchorMax);
  rect->SetPivot(layout.pivot);
  rect->SetSizeDelta(layout.sizeDelta);
  rect->SetAnchoredPosition(layout.anchoredPosition);
  if (image) g->AddComponent<eng::Image>();
  return rect;
}

// A square element of `size` pixels centred on a screen point, on an Overlay canvas.
inline eng::RectTransform* MakeBox(eng::Canvas* canvas, const char* name, eng::Vector2 centre,
                                   float size = 100) {
  Layout l;
  l.anchorMin = l.anchorMax = {0, 0};
  l.anchoredPosition = centre;
  l.sizeDelta = {size, size};
  return MakeElement(canvas, name, l);
}

}  // namespace uitest

ENG_REGISTER(uitest::Receiver)
