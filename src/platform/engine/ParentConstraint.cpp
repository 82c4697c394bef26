/*
 * Moves each enabled constraint's object to a weighted blend of its sources' poses, once a frame
 * in the tween step. Enabling and disabling a constraint adds it to and removes it from the live
 * list that the system below walks. Apply works from current world poses and remembers nothing
 * between calls.
 */
#include "engine/ParentConstraint.h"

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/LiveComponents.h"

ENG_REGISTER(eng::ParentConstraint);

namespace eng {
namespace {

// After the tweens (which move vehicles along their paths) and before the late updates, so
// cameras and world widgets see the constrained pose.
class ConstraintSystem : public EngineSystem {
 public:
  int Order() const override { return 10; }
  void OnTweens() override {
    for (ParentConstraint* c : LiveComponents<ParentConstraint>::All())
      c->Apply();
  }
};

ConstraintSystem constraintSystem;
// The comma expression runs AddSystem during static initialization; the system is declared above
// so that it is constructed first.
const bool kSystem = (Engine::AddSystem(&constraintSystem), true);

}  // namespace

void ParentConstraint::Reflect(TypeBuilder<ParentConstraint>& t) {
  t.Field("sources", &ParentConstraint::sources_)
      .Field("constraintActive", &ParentConstraint::constraintActive_)
      .Field("weight", &ParentConstraint::weight_);
}

void ParentConstraint::OnEnable() {
  LiveComponents<ParentConstraint>::Add(this);
}

void ParentConstraint::OnDisable() {
  LiveComponents<ParentConstraint>::Remove(this);
}

int ParentConstraint::AddSource(Transform& source, float weight) {
  sources_.push_back(Source{&source, weight});
  return SourceCount() - 1;
}

// An index out of range is ignored. Later sources move down by one, so indices AddSource returned
// for them no longer fit.
void ParentConstraint::RemoveSource(int index) {
  if (index < 0 || index >= SourceCount()) return;
  sources_.erase(sources_.begin() + index);
}

void ParentConstraint::Apply() {
  if (!constraintActive_ || weight_ <= 0) return;
  Vector3 position;
  Quaternion rotation;
  float total = 0;
  // Sources at x = 0 with weight 1 and x = 8 with weight 3 sum to 24 over a total of 4, giving x =
  // 6; the rotation starts at the first and turns 3/4 of the way to the second.
  for (const Source& source : sources_) {
    const Transform* t = source.sourceTransform.Get();
    if (t == nullptr || source.weight <= 0) continue;
    total += source.weight;
    position += t->Position() * source.weight;
    // Each source pulls the blend so far by its share of the weight seen so far.
    rotation = total == source.weight
                   ? t->Rotation()
                   : Quaternion::Slerp(rotation, t->Rotation(), source.weight / total);
  }
  // No source counted, so there is no pose to take and the division below would be by zero.
  if (total <= 0) return;
  position = position / total;
  Transform* self = GetTransform();
  if (weight_ >= 1) {
    self->SetPositionAndRotation(position, rotation);
    return;
  }
  // Blends from the object's present pose, so repeated calls add up: at weight 0.25, a second call
  // brings it to 0.4375 of the way.
  self->SetPositionAndRotation(Vector3::Lerp(self->Position(), position, weight_),
                               Quaternion::Slerp(self->Rotation(), rotation, weight_));
}

}  // namespace eng
