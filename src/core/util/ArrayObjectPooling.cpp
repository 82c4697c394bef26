/*
 * Makes all objects up front and hands them out by a wrapping index, without checking whether one
 * is still in use.
 */
#include "core/util/ArrayObjectPooling.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"

using namespace eng;

ArrayObjectPooling::ArrayObjectPooling(const Template* original, const std::string& name,
                                       int count) {
  if (original == nullptr || count < 1) return;
  for (int i = 0; i < count; ++i) {
    GameObject* object = Instantiate(*original, Vector3::zero(), Quaternion::identity());
    if (object == nullptr) continue;
    object->SetActive(false);
    object->SetName(name + " #" + std::to_string(i));
    objArray.emplace_back(object);
  }
  // Counts the objects really made, so failed instantiations leave no gaps in the ring.
  amount = static_cast<int>(objArray.size());
}

GameObject* ArrayObjectPooling::getAvailabeObject() {
  // Also keeps shiftDown from dividing by zero.
  if (amount == 0) return nullptr;
  GameObject* object = objArray[static_cast<size_t>(currentIndex)].Get();
  shiftDown();
  return object;
}

void ArrayObjectPooling::shiftDown() {
  // With three objects the index runs 0, 1, 2, 0.
  currentIndex = (currentIndex + 1) % amount;
}
