#include "physics/JointConstraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace eng {
namespace {

// A stop joins the solver this close to its limit, in radians...
constexpr btScalar kStopMargin = 0.05f;
// ...or when the joint would reach it within this many seconds at its current speed. Until then
// its row could only ever push nothing.
constexpr btScalar kStopLookAhead = 0.05f;

}  // namespace

JointConstraint::JointConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                 const btTransform& frameB, const btVector3& lower,
                                 const btVector3& upper)
    // None of Bullet's own types, which its debug drawing would take it for.
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b),
      frameA_(frameA),
      frameB_(frameB),
      lower_(lower),
      upper_(upper) {}

// Bullet's transform product is only marked inline here: the whole measure is inlined into one.
[[gnu::flatten]] void JointConstraint::Measure() {
  const btTransform& bodyA = m_rbA.getCenterOfMassTransform();
  const btTransform& bodyB = m_rbB.getCenterOfMassTransform();
  const btTransform a = bodyA * frameA_;
  const btTransform b = bodyB * frameB_;
  armA_ = a.getOrigin() - bodyA.getOrigin();
  armB_ = b.getOrigin() - bodyB.getOrigin();
  gap_ = b.getOrigin() - a.getOrigin();

  // B's frame in A's is Rz * Ry * Rx; Bullet's angles are those of A's frame in B's, so each is
  // the negative of these.
  const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
  angles_.setValue(-btAtan2(r[2][1], r[2][2]),
                   -btAsin(btClamped(-r[2][0], btScalar(-1), btScalar(1))),
                   -btAtan2(r[1][0], r[0][0]));
  // The axes each angle turns about alone: x about B's x, z about A's z, y about the line square
  // to both. A limb knocked to a right angle about y has no such line: safe normalising keeps the
  // world free of NaNs until it swings back.
  const btVector3 xB = b.getBasis().getColumn(0);
  const btVector3 zA = a.getBasis().getColumn(2);
  axes_[1] = zA.cross(xB).safeNormalize();
  axes_[0] = axes_[1].cross(zA).safeNormalize();
  axes_[2] = xB.cross(axes_[1]).safeNormalize();
}

void JointConstraint::getInfo1(btConstraintInfo1* info) {
  Measure();
  info->nub = 0;
  info->m_numConstraintRows = 3;
  const btVector3 spin = m_rbA.getAngularVelocity() - m_rbB.getAngularVelocity();
  for (int axis = 0; axis < 3; ++axis) {
    unsigned char stops = kNone;
    if (lower_[axis] == upper_[axis]) {
      stops = kLocked;
    } else if (lower_[axis] < upper_[axis]) {
      const btScalar rate = spin.dot(axes_[axis]);
      if (angles_[axis] - lower_[axis] <
          kStopMargin + std::max(-rate, btScalar(0)) * kStopLookAhead)
        stops |= kLower;
      if (upper_[axis] - angles_[axis] < kStopMargin + std::max(rate, btScalar(0)) * kStopLookAhead)
        stops |= kUpper;
    }
    stops_[axis] = stops;
    info->m_numConstraintRows +=
        (stops & kLocked ? 1 : 0) + (stops & kLower ? 1 : 0) + (stops & kUpper ? 1 : 0);
  }
}

// The axis is known at compile time, so the row's unit vector is known too.
template <int kAxis>
void JointConstraint::AnchorRow(btConstraintInfo2& info, int row) const {
  const int at = row * info.rowskip;
  btVector3 along(0, 0, 0);
  along[kAxis] = 1;
  const btVector3 turnA = armA_.cross(along);
  const btVector3 turnB = armB_.cross(along);
  for (int k = 0; k < 3; ++k) {
    info.m_J1linearAxis[at + k] = along[k];
    info.m_J1angularAxis[at + k] = turnA[k];
    info.m_J2linearAxis[at + k] = -along[k];
    info.m_J2angularAxis[at + k] = -turnB[k];
  }
  info.m_constraintError[at] = info.fps * erp_ * gap_[kAxis];
  info.cfm[at] = cfm_;
  info.m_lowerLimit[at] = -SIMD_INFINITY;
  info.m_upperLimit[at] = SIMD_INFINITY;
}

void JointConstraint::AngularRow(btConstraintInfo2& info, int row, int axis, btScalar target,
                                 btScalar low, btScalar high) const {
  const int at = row * info.rowskip;
  const btVector3& turn = axes_[axis];
  for (int i = 0; i < 3; ++i) {
    info.m_J1angularAxis[at + i] = turn[i];
    info.m_J2angularAxis[at + i] = -turn[i];
  }
  info.m_constraintError[at] = info.fps * erp_ * (target - angles_[axis]);
  info.cfm[at] = cfm_;
  info.m_lowerLimit[at] = low;
  info.m_upperLimit[at] = high;
}

void JointConstraint::getInfo2(btConstraintInfo2* info) {
  // Limits first: the anchor rows, solved after them, keep the last word on the anchor.
  int row = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const unsigned char stops = stops_[axis];
    if (stops & kLocked)
      AngularRow(*info, row++, axis, lower_[axis], -SIMD_INFINITY, SIMD_INFINITY);
    if (stops & kLower) AngularRow(*info, row++, axis, lower_[axis], 0, SIMD_INFINITY);
    if (stops & kUpper) AngularRow(*info, row++, axis, upper_[axis], -SIMD_INFINITY, 0);
  }
  AnchorRow<0>(*info, row);
  AnchorRow<1>(*info, row + 1);
  AnchorRow<2>(*info, row + 2);
}

void JointConstraint::setParam(int num, btScalar value, int) {
  (num == BT_CONSTRAINT_CFM || num == BT_CONSTRAINT_STOP_CFM ? cfm_ : erp_) = value;
}

btScalar JointConstraint::getParam(int num, int) const {
  return num == BT_CONSTRAINT_CFM || num == BT_CONSTRAINT_STOP_CFM ? cfm_ : erp_;
}

}  // namespace eng
