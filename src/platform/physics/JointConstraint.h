#pragma once

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <array>

namespace eng {

// The constraint behind a Joint: the two frames' origins held together, and the turn of frame B
// against frame A limited about three Euler axes (x, then y, then z, as Bullet's six-degree
// joints measure them). A lower limit above its upper one leaves the axis free; equal ones lock
// it.
//
// A ragdoll's limbs spend most of their time well inside their limits, so a limit only takes a
// row in the solver while the joint is at it or about to reach it; Bullet's six-degree joints
// solve both stops of every limited axis on every step.
class JointConstraint final : public btTypedConstraint {
 public:
  // Frames in the bodies' centre-of-mass spaces; limits in radians.
  JointConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                  const btTransform& frameB, const btVector3& lower, const btVector3& upper);

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  // The rows' error reduction (the ERP kinds) and softness (the CFM kinds), for every row at once.
  void setParam(int num, btScalar value, int axis = -1) override;
  btScalar getParam(int num, int axis = -1) const override;

 private:
  enum Stop : unsigned char { kNone = 0, kLower = 1, kUpper = 2, kLocked = 4 };

  void Measure();
  template <int kAxis>
  void AnchorRow(btConstraintInfo2& info, int row) const;
  void AngularRow(btConstraintInfo2& info, int row, int axis, btScalar target, btScalar low,
                  btScalar high) const;

  btTransform frameA_;
  btTransform frameB_;
  btVector3 lower_;
  btVector3 upper_;
  // Stiff: softer rows let a hanging limb sag visibly past its limits.
  btScalar erp_ = 0.8f;
  btScalar cfm_ = 0;

  // Worked out for the solver's step by getInfo1, used by getInfo2.
  btVector3 armA_;
  btVector3 armB_;
  btVector3 gap_;  // frame B's origin less frame A's, in world space
  std::array<btVector3, 3> axes_;
  btVector3 angles_;
  std::array<unsigned char, 3> stops_{};
};

}  // namespace eng
