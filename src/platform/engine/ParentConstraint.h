#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace eng {

// Makes its object move and turn as if it were a child of its sources, without changing the
// hierarchy (a rider held in a seat). While it is active and enabled, each frame after the tweens
// and before the late updates, the object's world position becomes the weighted mean of the
// sources' positions and its rotation their weighted blend; `weight` then blends that pose with
// the object's own (1: the constrained pose exactly). Sources that are gone or weigh nothing count
// for nothing; with none left the object keeps its pose.
class ParentConstraint : public Behaviour {
  ENG_OBJECT(ParentConstraint, Behaviour)

 public:
  struct Source {
    Ref<Transform> sourceTransform;
    float weight = 1;

    static void Reflect(TypeBuilder<Source>& t) {
      t.Field("sourceTransform", &Source::sourceTransform).Field("weight", &Source::weight);
    }
  };

  ParentConstraint() = default;

  bool ConstraintActive() const { return constraintActive_; }
  void SetConstraintActive(bool active) { constraintActive_ = active; }
  float Weight() const { return weight_; }
  void SetWeight(float weight) { weight_ = weight; }

  // Returns the new source's index.
  int AddSource(Transform& source, float weight = 1);
  void RemoveSource(int index);
  void ClearSources() { sources_.clear(); }
  int SourceCount() const { return static_cast<int>(sources_.size()); }
  const Source& GetSource(int index) const { return sources_.at(static_cast<size_t>(index)); }

  // Puts the object in the constrained pose now (the engine does it each frame).
  void Apply();

  static void Reflect(TypeBuilder<ParentConstraint>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Source> sources_;
  bool constraintActive_ = false;
  float weight_ = 1;
};

}  // namespace eng
