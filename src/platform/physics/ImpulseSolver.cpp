#include "physics/ImpulseSolver.h"

#include <emmintrin.h>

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
  for (int j = 0; j < numConstraints; ++j) {
    btTypedConstraint& constraint = *constraints[j];
    if (!constraint.isEnabled()) continue;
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
