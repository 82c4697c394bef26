#include "physics/ImpulseSolver.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <emmintrin.h>

#include <cstring>
#include <typeinfo>

#include "physics/JointConstraint.h"

namespace eng {
namespace {

// Bullet's vectors are four floats, not always on a 16-byte boundary in its arrays.
__m128 RowLanes(const btVector3& v) {
  return _mm_loadu_ps(v.m_floats);
}

void SetRowLanes(btVector3& v, __m128 lanes) {
  _mm_storeu_ps(v.m_floats, lanes);
}

// The impulse a row asks for before its limits: the target less the row's softness on what it
// has applied, less each body's velocity along the row (linear dot plus angular dot, each summed
// x, then y, then z) scaled by the row's inverse effective mass, body A's first. The four dot
// products are summed side by side in the lanes of one register.
[[gnu::always_inline]] inline btScalar RowWants(const btSolverConstraint& row, btScalar target,
                                                btScalar applied, const btVector3& linearA,
                                                const btVector3& angularA, const btVector3& linearB,
                                                const btVector3& angularB) {
  const __m128 p = _mm_mul_ps(RowLanes(row.m_contactNormal1), RowLanes(linearA));
  const __m128 q = _mm_mul_ps(RowLanes(row.m_relpos1CrossNormal), RowLanes(angularA));
  const __m128 r = _mm_mul_ps(RowLanes(row.m_contactNormal2), RowLanes(linearB));
  const __m128 s = _mm_mul_ps(RowLanes(row.m_relpos2CrossNormal), RowLanes(angularB));
  const __m128 pqLow = _mm_unpacklo_ps(p, q);
  const __m128 rsLow = _mm_unpacklo_ps(r, s);
  const __m128 xs = _mm_movelh_ps(pqLow, rsLow);
  const __m128 ys = _mm_movehl_ps(rsLow, pqLow);
  const __m128 zs = _mm_movelh_ps(_mm_unpackhi_ps(p, q), _mm_unpackhi_ps(r, s));
  const __m128 dots = _mm_add_ps(_mm_add_ps(xs, ys), zs);
  const __m128 sides = _mm_add_ps(dots, _mm_shuffle_ps(dots, dots, _MM_SHUFFLE(2, 3, 0, 1)));
  const __m128 scaled = _mm_mul_ps(sides, _mm_set1_ps(row.m_jacDiagABInv));
  btScalar impulse = target - applied * row.m_cfm;
  impulse -= _mm_cvtss_f32(scaled);
  impulse -= _mm_cvtss_f32(_mm_movehl_ps(scaled, scaled));
  return impulse;
}

// Keeps the running total of a row within its limits; returns the impulse actually applied.
template <bool kUpperLimit>
[[gnu::always_inline]] inline btScalar RowClamp(btScalar& total, btScalar impulse,
                                                const btSolverConstraint& row) {
  const btScalar sum = total + impulse;
  if (sum < row.m_lowerLimit) {
    impulse = row.m_lowerLimit - total;
    total = row.m_lowerLimit;
  } else if (kUpperLimit && sum > row.m_upperLimit) {
    impulse = row.m_upperLimit - total;
    total = row.m_upperLimit;
  } else {
    total = sum;
  }
  return impulse;
}

// A body's share of the impulse: the row's normal times its inverse mass, times the impulse,
// times its linear factor; the row's angular component times the impulse through its angular
// factor. A body without an original body (the world's fixed one) takes none.
[[gnu::always_inline]] inline void RowPush(const btSolverBody& body, btVector3& linear,
                                           btVector3& angular, const btVector3& normal,
                                           const btVector3& component, btScalar impulse) {
  if (body.m_originalBody == nullptr) return;
  const __m128 size = _mm_set1_ps(impulse);
  const __m128 byMass = _mm_mul_ps(RowLanes(normal), RowLanes(body.m_invMass));
  const __m128 linearStep = _mm_mul_ps(_mm_mul_ps(byMass, size), RowLanes(body.m_linearFactor));
  SetRowLanes(linear, _mm_add_ps(RowLanes(linear), linearStep));
  const __m128 angularStep =
      _mm_mul_ps(RowLanes(component), _mm_mul_ps(size, RowLanes(body.m_angularFactor)));
  SetRowLanes(angular, _mm_add_ps(RowLanes(angular), angularStep));
}

// Bullet works the residual out in double.
[[gnu::always_inline]] inline btScalar RowResidual(btScalar impulse,
                                                   const btSolverConstraint& row) {
  return static_cast<btScalar>(impulse * (1.0 / row.m_jacDiagABInv));
}

template <bool kUpperLimit>
[[gnu::always_inline]] inline btScalar VelocityRow(btSolverBody& a, btSolverBody& b,
                                                   const btSolverConstraint& row) {
  btScalar total = row.m_appliedImpulse;
  const btScalar wanted =
      RowWants(row, row.m_rhs, total, a.m_deltaLinearVelocity, a.m_deltaAngularVelocity,
               b.m_deltaLinearVelocity, b.m_deltaAngularVelocity);
  const btScalar impulse = RowClamp<kUpperLimit>(total, wanted, row);
  row.m_appliedImpulse = total;
  RowPush(a, a.m_deltaLinearVelocity, a.m_deltaAngularVelocity, row.m_contactNormal1,
          row.m_angularComponentA, impulse);
  RowPush(b, b.m_deltaLinearVelocity, b.m_deltaAngularVelocity, row.m_contactNormal2,
          row.m_angularComponentB, impulse);
  return RowResidual(impulse, row);
}

[[gnu::always_inline]] inline btScalar PenetrationRow(btSolverBody& a, btSolverBody& b,
                                                      const btSolverConstraint& row) {
  btScalar impulse = 0;
  if (row.m_rhsPenetration != 0) {
    btScalar total = row.m_appliedPushImpulse;
    const btScalar wanted = RowWants(row, row.m_rhsPenetration, total, a.m_pushVelocity,
                                     a.m_turnVelocity, b.m_pushVelocity, b.m_turnVelocity);
    impulse = RowClamp<false>(total, wanted, row);
    row.m_appliedPushImpulse = total;
    RowPush(a, a.m_pushVelocity, a.m_turnVelocity, row.m_contactNormal1, row.m_angularComponentA,
            impulse);
    RowPush(b, b.m_pushVelocity, b.m_turnVelocity, row.m_contactNormal2, row.m_angularComponentB,
            impulse);
  }
  return RowResidual(impulse, row);
}

// Bullet keeps the largest squared residual of an iteration.
btScalar WorstResidual(btScalar worst, btScalar residual) {
  const btScalar squared = residual * residual;
  return worst > squared ? worst : squared;
}

}  // namespace

btScalar ImpulseSolver::SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
  return VelocityRow<true>(a, b, row);
}

btScalar ImpulseSolver::SolveLowerLimitRow(btSolverBody& a, btSolverBody& b,
                                           const btSolverConstraint& row) {
  return VelocityRow<false>(a, b, row);
}

btScalar ImpulseSolver::SolvePenetrationRow(btSolverBody& a, btSolverBody& b,
                                            const btSolverConstraint& row) {
  return PenetrationRow(a, b, row);
}

namespace {

bool IsOurJoint(const btTypedConstraint& constraint) {
  return typeid(constraint) == typeid(JointConstraint);
}

}  // namespace

// Bullet's own passes: every joint's Jacobian built and impulse cleared, then every joint's row
// count, then every joint's rows.
void ImpulseSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info) {
  for (int j = 0; j < numConstraints; ++j) {
    btTypedConstraint& constraint = *constraints[j];
    if (!IsOurJoint(constraint)) constraint.buildJacobian();
    constraint.internalSetAppliedImpulse(0);
  }

  int totalRows = 0;
  m_tmpConstraintSizesPool.resizeNoInitialize(numConstraints);
  oldStyle_.clear();
  for (int j = 0; j < numConstraints; ++j) {
    btTypedConstraint& constraint = *constraints[j];
    btTypedConstraint::btConstraintInfo1& sizes = m_tmpConstraintSizesPool[j];
    if (btJointFeedback* feedback = constraint.getJointFeedback()) {
      feedback->m_appliedForceBodyA.setZero();
      feedback->m_appliedTorqueBodyA.setZero();
      feedback->m_appliedForceBodyB.setZero();
      feedback->m_appliedTorqueBodyB.setZero();
    }
    if (!constraint.isEnabled()) {
      sizes.m_numConstraintRows = 0;
      sizes.nub = 0;
    } else if (IsOurJoint(constraint)) {
      static_cast<JointConstraint&>(constraint).JointConstraint::getInfo1(&sizes);
    } else {
      constraint.getInfo1(&sizes);
    }
    totalRows += sizes.m_numConstraintRows;
    // Our joint solves nothing the old way, and one with rows has had its bodies looked up here.
    if (constraint.isEnabled() && (!IsOurJoint(constraint) || sizes.m_numConstraintRows == 0))
      oldStyle_.push_back(j);
  }
  m_tmpSolverNonContactConstraintPool.resizeNoInitialize(totalRows);

  int at = 0;
  for (int j = 0; j < numConstraints; ++j) {
    const btTypedConstraint::btConstraintInfo1& sizes = m_tmpConstraintSizesPool[j];
    if (sizes.m_numConstraintRows != 0) {
      btTypedConstraint& constraint = *constraints[j];
      btSolverConstraint* rows = &m_tmpSolverNonContactConstraintPool[at];
      const int idA = getOrInitSolverBody(constraint.getRigidBodyA(), info.m_timeStep);
      const int idB = getOrInitSolverBody(constraint.getRigidBodyB(), info.m_timeStep);
      if (IsOurJoint(constraint)) {
        ConvertJoint(rows, static_cast<JointConstraint&>(constraint), sizes.m_numConstraintRows,
                     idA, idB, info);
      } else {
        convertJoint(rows, &constraint, sizes, idA, idB, info);
      }
    }
    at += sizes.m_numConstraintRows;
  }
}

// Bullet's convertJoint, with what holds for every row of a joint worked out once: the bodies'
// velocities with the step's outside pushes, and each row's turn through the inverse inertia,
// which Bullet works out twice.
void ImpulseSolver::ConvertJoint(btSolverConstraint* rows, JointConstraint& joint, int rowCount,
                                 int idA, int idB, const btContactSolverInfo& info) {
  const int iterations = joint.getOverrideNumSolverIterations() > 0
                             ? joint.getOverrideNumSolverIterations()
                             : info.m_numIterations;
  if (iterations > m_maxOverrideNumSolverIterations) m_maxOverrideNumSolverIterations = iterations;
  for (int r = 0; r < rowCount; ++r) {
    btSolverConstraint& row = rows[r];
    std::memset(static_cast<void*>(&row), 0, sizeof row);
    row.m_lowerLimit = -SIMD_INFINITY;
    row.m_upperLimit = SIMD_INFINITY;
    row.m_solverBodyIdA = idA;
    row.m_solverBodyIdB = idB;
    row.m_overrideNumSolverIterations = iterations;
  }

  btTypedConstraint::btConstraintInfo2 rowsInfo;
  rowsInfo.fps = 1.f / info.m_timeStep;
  rowsInfo.erp = info.m_erp;
  rowsInfo.m_J1linearAxis = rows->m_contactNormal1.m_floats;
  rowsInfo.m_J1angularAxis = rows->m_relpos1CrossNormal.m_floats;
  rowsInfo.m_J2linearAxis = rows->m_contactNormal2.m_floats;
  rowsInfo.m_J2angularAxis = rows->m_relpos2CrossNormal.m_floats;
  rowsInfo.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
  rowsInfo.m_constraintError = &rows->m_rhs;
  rows->m_cfm = info.m_globalCfm;
  rowsInfo.m_damping = info.m_damping;
  rowsInfo.cfm = &rows->m_cfm;
  rowsInfo.m_lowerLimit = &rows->m_lowerLimit;
  rowsInfo.m_upperLimit = &rows->m_upperLimit;
  rowsInfo.m_numIterations = info.m_numIterations;
  joint.JointConstraint::getInfo2(&rowsInfo);

  const btRigidBody& a = joint.getRigidBodyA();
  const btRigidBody& b = joint.getRigidBodyB();
  const btSolverBody& solverA = m_tmpSolverBodyPool[idA];
  const btSolverBody& solverB = m_tmpSolverBodyPool[idB];
  const btVector3 none(0, 0, 0);
  const btVector3 linearA =
      a.getLinearVelocity() + (solverA.m_originalBody ? solverA.m_externalForceImpulse : none);
  const btVector3 angularA =
      a.getAngularVelocity() + (solverA.m_originalBody ? solverA.m_externalTorqueImpulse : none);
  const btVector3 linearB =
      b.getLinearVelocity() + (solverB.m_originalBody ? solverB.m_externalForceImpulse : none);
  const btVector3 angularB =
      b.getAngularVelocity() + (solverB.m_originalBody ? solverB.m_externalTorqueImpulse : none);
  const btMatrix3x3& inertiaA = a.getInvInertiaTensorWorld();
  const btMatrix3x3& inertiaB = b.getInvInertiaTensorWorld();
  const btScalar massA = a.getInvMass();
  const btScalar massB = b.getInvMass();
  const btScalar breaking = joint.getBreakingImpulseThreshold();
  for (int r = 0; r < rowCount; ++r) {
    btSolverConstraint& row = rows[r];
    if (row.m_upperLimit >= breaking) row.m_upperLimit = breaking;
    if (row.m_lowerLimit <= -breaking) row.m_lowerLimit = -breaking;
    row.m_originalContactPoint = &joint;
    const btVector3 turnA = inertiaA * row.m_relpos1CrossNormal;
    const btVector3 turnB = inertiaB * row.m_relpos2CrossNormal;
    row.m_angularComponentA = turnA * a.getAngularFactor();
    row.m_angularComponentB = turnB * b.getAngularFactor();

    btScalar sum = (row.m_contactNormal1 * massA).dot(row.m_contactNormal1);
    sum += turnA.dot(row.m_relpos1CrossNormal);
    sum += (row.m_contactNormal2 * massB).dot(row.m_contactNormal2);
    sum += turnB.dot(row.m_relpos2CrossNormal);
    row.m_jacDiagABInv = btFabs(sum) > SIMD_EPSILON ? btScalar(1) / sum : btScalar(0);

    const btScalar speedA =
        row.m_contactNormal1.dot(linearA) + row.m_relpos1CrossNormal.dot(angularA);
    const btScalar speedB =
        row.m_contactNormal2.dot(linearB) + row.m_relpos2CrossNormal.dot(angularB);
    const btScalar speedError = btScalar(0) - (speedA + speedB) * rowsInfo.m_damping;
    row.m_rhs = row.m_rhs * row.m_jacDiagABInv + speedError * row.m_jacDiagABInv;
    row.m_appliedImpulse = 0;
  }
}

btScalar ImpulseSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
  // No group's joints are left listed should a setup not come to them.
  oldStyle_.clear();
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
}

// Bullet's own order: the joints' rows (those with iterations of their own left), then, within
// the world's iteration count, the old-style joints' own solving, the contacts, their friction
// and their rolling friction.
btScalar ImpulseSolver::solveSingleIteration(int iteration, btCollisionObject** bodies,
                                             int numBodies, btPersistentManifold** manifolds,
                                             int numManifolds, btTypedConstraint** constraints,
                                             int numConstraints, const btContactSolverInfo& info,
                                             btIDebugDraw* debugDrawer) {
  if ((info.m_solverMode &
       (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS)) != 0) {
    return btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
        debugDrawer);
  }
  btScalar worst = 0;
  const int joints = m_tmpSolverNonContactConstraintPool.size();
  for (int j = 0; j < joints; ++j) {
    const btSolverConstraint& row =
        m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
    if (iteration < row.m_overrideNumSolverIterations) {
      worst =
          WorstResidual(worst, VelocityRow<true>(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                 m_tmpSolverBodyPool[row.m_solverBodyIdB], row));
    }
  }
  if (iteration >= info.m_numIterations) return worst;

  // A lookup can add a solver body, which may move the pool.
  for (const int j : oldStyle_) {
    btTypedConstraint& constraint = *constraints[j];
    const int idA = getOrInitSolverBody(constraint.getRigidBodyA(), info.m_timeStep);
    const int idB = getOrInitSolverBody(constraint.getRigidBodyB(), info.m_timeStep);
    constraint.solveConstraintObsolete(m_tmpSolverBodyPool[idA], m_tmpSolverBodyPool[idB],
                                       info.m_timeStep);
  }

  const int contacts = m_tmpSolverContactConstraintPool.size();
  for (int j = 0; j < contacts; ++j) {
    const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
    worst = WorstResidual(worst, VelocityRow<false>(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                    m_tmpSolverBodyPool[row.m_solverBodyIdB], row));
  }
  const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
  for (int j = 0; j < frictions; ++j) {
    btSolverConstraint& row =
        m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
    const btScalar pressed = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
    if (pressed > 0) {
      row.m_lowerLimit = -(row.m_friction * pressed);
      row.m_upperLimit = row.m_friction * pressed;
      worst =
          WorstResidual(worst, VelocityRow<true>(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                 m_tmpSolverBodyPool[row.m_solverBodyIdB], row));
    }
  }
  const int rollings = m_tmpSolverContactRollingFrictionConstraintPool.size();
  for (int j = 0; j < rollings; ++j) {
    btSolverConstraint& row = m_tmpSolverContactRollingFrictionConstraintPool[j];
    const btScalar pressed = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
    if (pressed > 0) {
      btScalar most = row.m_friction * pressed;
      if (most > row.m_friction) most = row.m_friction;
      row.m_lowerLimit = -most;
      row.m_upperLimit = most;
      worst =
          WorstResidual(worst, VelocityRow<true>(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                 m_tmpSolverBodyPool[row.m_solverBodyIdB], row));
    }
  }
  return worst;
}

void ImpulseSolver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject**, int,
                                                                  btPersistentManifold**, int,
                                                                  btTypedConstraint**, int,
                                                                  const btContactSolverInfo& info,
                                                                  btIDebugDraw*) {
  if (!info.m_splitImpulse) return;
  const int contacts = m_tmpSolverContactConstraintPool.size();
  for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
    btScalar worst = 0;
    for (int j = 0; j < contacts; ++j) {
      const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
      worst = WorstResidual(worst, PenetrationRow(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                  m_tmpSolverBodyPool[row.m_solverBodyIdB], row));
    }
    if (worst <= info.m_leastSquaresResidualThreshold || iteration >= info.m_numIterations - 1)
      break;
  }
}

}  // namespace eng
