#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace eng {
class GameObject;
class Template;
}  // namespace eng

// A fixed ring of objects made from one template and handed out in turn, again and again: the
// eleventh request of a ring of ten returns the first object, wherever it is. The caller places
// and activates what it gets.
class ArrayObjectPooling {
 public:
  // `count` inactive objects at the origin, named "<name> #<index>" from 0. A missing template or
  // a count below 1 makes an empty ring.
  ArrayObjectPooling(const eng::Template* original, const std::string& name, int count);

  // The next object of the ring (active or not); null for an empty ring or one that was destroyed.
  eng::GameObject* getAvailabeObject();
  int getAmount() const { return amount; }

 private:
  // Moves to the next object, back to the first after the last.
  void shiftDown();

  int amount = 0;
  std::vector<eng::Ref<eng::GameObject>> objArray;
  int currentIndex = 0;
};
