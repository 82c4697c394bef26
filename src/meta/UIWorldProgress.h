#pragma once

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "ui/Image.h"
#include "ui/Text.h"

// The current world's strip on the level-completed screen: one element per slot of the world,
// marked played or ahead, with the kind of the slots ahead (boss, automatic, explosive) and a
// mark on played special slots. The slot just won plays a short pulse.
//
// An element's children, by index: 0 played, 1 ahead, 2 boss, 3 automatic, 4 explosive, 5 the
// special mark of a played slot.
class UIWorldProgress : public eng::Behaviour {
  ENG_OBJECT(UIWorldProgress, eng::Behaviour)

 public:
  enum Marker : int { Played = 0, Ahead = 1, Boss = 2, Automatic = 3, Explosive = 4, Special = 5 };

  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> name;
  eng::Ref<eng::Transform> list;
  eng::AssetRef<eng::Template> element;

  // Rebuilds the strip from the saved world and its place in it.
  void SetData();

  static void Reflect(eng::TypeBuilder<UIWorldProgress>& t) {
    t.Field("icon", &UIWorldProgress::icon)
        .Field("name", &UIWorldProgress::name)
        .Field("list", &UIWorldProgress::list)
        .Field("element", &UIWorldProgress::element);
  }
};
