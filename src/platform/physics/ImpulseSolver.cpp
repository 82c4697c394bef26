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

namespace {

// What every contact row of one solver group reads of the solver's settings.
struct ContactStep {
  btScalar relaxation;
  btScalar invTimeStep;
  btScalar cfm;
  btScalar erp;
  btScalar linearSlop;
  btScalar restitutionThreshold;
  btScalar warmStartFactor;
  btScalar splitThreshold;
  bool warmStart;
  bool split;
  bool twoFrictionDirections;
};

// The contacts' rows are worked out on the lanes of a register too, each lane's operations those
// of Bullet's scalar vector code in its order. The fourth lane is cleared on the way in.
__m128 Lanes3(const btVector3& v) {
  return _mm_and_ps(RowLanes(v), _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)));
}

__m128 Negated(__m128 v) {
  return _mm_xor_ps(v, _mm_set_ps(0.0f, -0.0f, -0.0f, -0.0f));
}

__m128 Scaled(__m128 v, btScalar s) {
  return _mm_mul_ps(v, _mm_set1_ps(s));
}

// y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x.
__m128 Cross(__m128 a, __m128 b) {
  const __m128 aYzx = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1));
  const __m128 aZxy = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
  const __m128 bYzx = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
  const __m128 bZxy = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
  return _mm_sub_ps(_mm_mul_ps(aYzx, bZxy), _mm_mul_ps(aZxy, bYzx));
}

// x, plus y, plus z.
btScalar Dot(__m128 a, __m128 b) {
  const __m128 m = _mm_mul_ps(a, b);
  const __m128 xy = _mm_add_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1)));
  return _mm_cvtss_f32(_mm_add_ss(xy, _mm_movehl_ps(m, m)));
}

// A matrix by its columns, so that each row's dot product with a vector is summed in its lane.
struct Columns {
  __m128 x;
  __m128 y;
  __m128 z;

  Columns() = default;
  explicit Columns(const btMatrix3x3& m) {
    __m128 r0 = Lanes3(m[0]);
    __m128 r1 = Lanes3(m[1]);
    __m128 r2 = Lanes3(m[2]);
    __m128 r3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    x = r0;
    y = r1;
    z = r2;
  }

  __m128 operator*(__m128 v) const {
    const __m128 vx = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 vy = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 vz = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, vx), _mm_mul_ps(y, vy)), _mm_mul_ps(z, vz));
  }
};

// What a manifold's rows read of one of its bodies, the same for each of its points. The world's
// fixed body has no rigid body, and its rows none of its side.
struct ContactSide {
  btSolverBody* solver;
  const btRigidBody* rigid;
  __m128 origin;
  // The solver body's velocities with the step's outside pushes, and its turn without them.
  __m128 pushed;
  __m128 turning;
  __m128 spin;
  // The rigid body's own velocities, for the bounce.
  __m128 linear;
  __m128 angular;
  Columns inertia;
  __m128 angularFactor;
  btScalar inverseMass;

  // The fixed body's side is never read past its origin.
  [[gnu::always_inline]] ContactSide(const btCollisionObject& object, btSolverBody& body)
      : solver(&body),
        rigid(body.m_originalBody),
        origin(Lanes3(object.getWorldTransform().getOrigin())) {
    if (rigid == nullptr) return;
    pushed = _mm_add_ps(Lanes3(body.m_linearVelocity), Lanes3(body.m_externalForceImpulse));
    turning = _mm_add_ps(Lanes3(body.m_angularVelocity), Lanes3(body.m_externalTorqueImpulse));
    spin = Lanes3(body.m_angularVelocity);
    linear = Lanes3(rigid->getLinearVelocity());
    angular = Lanes3(rigid->getAngularVelocity());
    inertia = Columns(rigid->getInvInertiaTensorWorld());
    angularFactor = Lanes3(rigid->getAngularFactor());
    inverseMass = rigid->getInvMass();
  }

  // btSolverBody's internalApplyImpulse.
  void Apply(__m128 linearComponent, __m128 angularComponent, btScalar impulse) const {
    btVector3& deltaLinear = solver->internalGetDeltaLinearVelocity();
    btVector3& deltaAngular = solver->internalGetDeltaAngularVelocity();
    const __m128 linearStep =
        _mm_mul_ps(Scaled(linearComponent, impulse), RowLanes(solver->m_linearFactor));
    SetRowLanes(deltaLinear, _mm_add_ps(RowLanes(deltaLinear), linearStep));
    const __m128 angularStep =
        _mm_mul_ps(angularComponent, Scaled(RowLanes(solver->m_angularFactor), impulse));
    SetRowLanes(deltaAngular, _mm_add_ps(RowLanes(deltaAngular), angularStep));
  }
};

// A row's side on each body: the direction it pushes the body along, the turn about the body's
// centre that goes with it, and that turn through the body's inverse inertia.
void SetRowSides(btSolverConstraint& row, __m128 normalA, __m128 crossA, __m128 turnA,
                 __m128 normalB, __m128 crossB, __m128 turnB) {
  SetRowLanes(row.m_contactNormal1, normalA);
  SetRowLanes(row.m_relpos1CrossNormal, crossA);
  SetRowLanes(row.m_angularComponentA, turnA);
  SetRowLanes(row.m_contactNormal2, normalB);
  SetRowLanes(row.m_relpos2CrossNormal, crossB);
  SetRowLanes(row.m_angularComponentB, turnB);
}

// Bullet's setupContactConstraint: the push apart, softened, with its bounce, its position error
// and, warm started, last step's impulse already applied to the bodies.
template <bool kRigidA, bool kRigidB>
void SetUpContactRow(btSolverConstraint& row, const ContactSide& a, const ContactSide& b,
                     const btManifoldPoint& point, __m128 normal, __m128 offsetA, __m128 offsetB,
                     const ContactStep& step) {
  const __m128 none = _mm_setzero_ps();
  const __m128 torqueA = Cross(offsetA, normal);
  const __m128 turnA = kRigidA ? _mm_mul_ps(a.inertia * torqueA, a.angularFactor) : none;
  const __m128 torqueB = Cross(offsetB, normal);
  const __m128 turnB = kRigidB ? _mm_mul_ps(b.inertia * Negated(torqueB), b.angularFactor) : none;
  btScalar denominatorA = 0;
  btScalar denominatorB = 0;
  if constexpr (kRigidA) denominatorA = a.inverseMass + Dot(normal, Cross(turnA, offsetA));
  if constexpr (kRigidB) denominatorB = b.inverseMass + Dot(normal, Cross(Negated(turnB), offsetB));
  const btScalar inverse = step.relaxation / (denominatorA + denominatorB + step.cfm);
  const __m128 normalA = kRigidA ? normal : none;
  const __m128 crossA = kRigidA ? torqueA : none;
  const __m128 normalB = kRigidB ? Negated(normal) : none;
  const __m128 crossB = kRigidB ? Negated(torqueB) : none;
  SetRowSides(row, normalA, crossA, turnA, normalB, crossB, turnB);
  row.m_jacDiagABInv = inverse;

  const btScalar penetration = point.getDistance() + step.linearSlop;
  const __m128 movingA = kRigidA ? _mm_add_ps(a.linear, Cross(a.angular, offsetA)) : none;
  const __m128 movingB = kRigidB ? _mm_add_ps(b.linear, Cross(b.angular, offsetB)) : none;
  const btScalar closing = Dot(normal, _mm_sub_ps(movingA, movingB));
  row.m_friction = point.m_combinedFriction;
  btScalar restitution = btFabs(closing) < step.restitutionThreshold
                             ? btScalar(0)
                             : point.m_combinedRestitution * -closing;
  if (restitution <= btScalar(0)) restitution = 0;

  if (step.warmStart) {
    const btScalar applied = point.m_appliedImpulse * step.warmStartFactor;
    row.m_appliedImpulse = applied;
    if constexpr (kRigidA)
      a.Apply(_mm_mul_ps(normalA, RowLanes(a.solver->internalGetInvMass())), turnA, applied);
    if constexpr (kRigidB) {
      b.Apply(_mm_mul_ps(Negated(normalB), RowLanes(b.solver->internalGetInvMass())),
              Negated(turnB), -applied);
    }
  } else {
    row.m_appliedImpulse = 0;
  }
  row.m_appliedPushImpulse = 0;

  const btScalar speedA = kRigidA ? Dot(normalA, a.pushed) + Dot(crossA, a.turning) : btScalar(0);
  const btScalar speedB = kRigidB ? Dot(normalB, b.pushed) + Dot(crossB, b.turning) : btScalar(0);
  btScalar positionError = 0;
  btScalar velocityError = restitution - (speedA + speedB);
  if (penetration > 0) {
    velocityError -= penetration * step.invTimeStep;
  } else {
    positionError = -penetration * step.erp * step.invTimeStep;
  }
  const btScalar positionImpulse = positionError * inverse;
  const btScalar velocityImpulse = velocityError * inverse;
  // A shallow contact is pushed out on the velocities; a deep one on the split impulse's own.
  if (!step.split || penetration > step.splitThreshold) {
    row.m_rhs = positionImpulse + velocityImpulse;
    row.m_rhsPenetration = 0;
  } else {
    row.m_rhs = velocityImpulse;
    row.m_rhsPenetration = positionImpulse;
  }
  row.m_cfm = step.cfm * inverse;
  row.m_lowerLimit = 0;
  row.m_upperLimit = 1e10f;
}

// Bullet's setupFrictionConstraint for a contact point's friction along one direction, held to
// no speed along it.
template <bool kRigidA, bool kRigidB>
[[gnu::always_inline]] inline void SetUpFrictionRow(btSolverConstraint& row, __m128 direction,
                                                    const ContactSide& a, const ContactSide& b,
                                                    const btManifoldPoint& point, __m128 offsetA,
                                                    __m128 offsetB, btScalar relaxation) {
  const __m128 none = _mm_setzero_ps();
  const __m128 normalA = kRigidA ? direction : none;
  const __m128 crossA = kRigidA ? Cross(offsetA, normalA) : none;
  const __m128 turnA = kRigidA ? _mm_mul_ps(a.inertia * crossA, a.angularFactor) : none;
  const __m128 normalB = kRigidB ? Negated(direction) : none;
  const __m128 crossB = kRigidB ? Cross(offsetB, normalB) : none;
  const __m128 turnB = kRigidB ? _mm_mul_ps(b.inertia * crossB, b.angularFactor) : none;
  btScalar denominatorA = 0;
  btScalar denominatorB = 0;
  if constexpr (kRigidA) denominatorA = a.inverseMass + Dot(direction, Cross(turnA, offsetA));
  if constexpr (kRigidB)
    denominatorB = b.inverseMass + Dot(direction, Cross(Negated(turnB), offsetB));
  const btScalar inverse = relaxation / (denominatorA + denominatorB);
  SetRowSides(row, normalA, crossA, turnA, normalB, crossB, turnB);
  row.m_jacDiagABInv = inverse;
  row.m_friction = point.m_combinedFriction;
  row.m_originalContactPoint = nullptr;
  row.m_appliedImpulse = 0;
  row.m_appliedPushImpulse = 0;

  const btScalar speedA = kRigidA ? Dot(normalA, a.pushed) + Dot(crossA, a.spin) : btScalar(0);
  const btScalar speedB = kRigidB ? Dot(normalB, b.pushed) + Dot(crossB, b.spin) : btScalar(0);
  const btScalar velocityImpulse = (btScalar(0) - (speedA + speedB)) * inverse;
  // Bullet adds a position impulse of zero, which turns a negative zero positive.
  row.m_rhs = btScalar(0) + velocityImpulse;
  row.m_rhsPenetration = 0;
  row.m_cfm = 0;
  row.m_lowerLimit = -row.m_friction;
  row.m_upperLimit = row.m_friction;
}

// Bullet's own conversion takes what our world never makes: rolling friction, anisotropic
// friction, and contact points with a softness of their own or a friction anchor.
bool NeedsBulletsOwn(const btPersistentManifold& manifold) {
  if (manifold.getBody0()->hasAnisotropicFriction() ||
      manifold.getBody1()->hasAnisotropicFriction())
    return true;
  constexpr int kOwnSoftness = BT_CONTACT_FLAG_HAS_CONTACT_CFM | BT_CONTACT_FLAG_HAS_CONTACT_ERP |
                               BT_CONTACT_FLAG_CONTACT_STIFFNESS_DAMPING |
                               BT_CONTACT_FLAG_FRICTION_ANCHOR;
  for (int j = 0; j < manifold.getNumContacts(); ++j) {
    const btManifoldPoint& point = manifold.getContactPoint(j);
    if (point.m_combinedRollingFriction > 0 || (point.m_contactPointFlags & kOwnSoftness) != 0)
      return true;
  }
  return false;
}

// Bullet's convertContact: each point close enough gets its push apart and its friction along the
// way the bodies slide there (or, when they hardly do, along a way across the normal).
template <bool kRigidA, bool kRigidB>
void ConvertContact(btPersistentManifold& manifold, int idA, int idB,
                    btAlignedObjectArray<btSolverBody>& bodies, btConstraintArray& contacts,
                    btConstraintArray& frictions, const ContactStep& step) {
  const ContactSide a(*manifold.getBody0(), bodies[idA]);
  const ContactSide b(*manifold.getBody1(), bodies[idB]);
  const btScalar reach = manifold.getContactProcessingThreshold();
  for (int j = 0; j < manifold.getNumContacts(); ++j) {
    btManifoldPoint& point = manifold.getContactPoint(j);
    if (!(point.getDistance() <= reach)) continue;
    const int contactIndex = contacts.size();
    btSolverConstraint& row = contacts.expandNonInitializing();
    row.m_solverBodyIdA = idA;
    row.m_solverBodyIdB = idB;
    row.m_originalContactPoint = &point;
    const __m128 normal = Lanes3(point.m_normalWorldOnB);
    const __m128 offsetA = _mm_sub_ps(Lanes3(point.getPositionWorldOnA()), a.origin);
    const __m128 offsetB = _mm_sub_ps(Lanes3(point.getPositionWorldOnB()), b.origin);
    const __m128 none = _mm_setzero_ps();
    const __m128 movingA = kRigidA ? _mm_add_ps(a.pushed, Cross(a.turning, offsetA)) : none;
    const __m128 movingB = kRigidB ? _mm_add_ps(b.pushed, Cross(b.turning, offsetB)) : none;
    const __m128 sliding = _mm_sub_ps(movingA, movingB);
    const btScalar closing = Dot(normal, sliding);
    SetUpContactRow<kRigidA, kRigidB>(row, a, b, point, normal, offsetA, offsetB, step);
    row.m_frictionIndex = frictions.size();

    const auto addFriction = [&](__m128 direction) {
      btSolverConstraint& friction = frictions.expandNonInitializing();
      friction.m_frictionIndex = contactIndex;
      friction.m_solverBodyIdA = idA;
      friction.m_solverBodyIdB = idB;
      SetUpFrictionRow<kRigidA, kRigidB>(friction, direction, a, b, point, offsetA, offsetB,
                                         step.relaxation);
    };
    const __m128 lateral = _mm_sub_ps(sliding, Scaled(normal, closing));
    const btScalar lateralSquared = Dot(lateral, lateral);
    if (lateralSquared > SIMD_EPSILON) {
      const __m128 first = Scaled(lateral, 1.f / btSqrt(lateralSquared));
      SetRowLanes(point.m_lateralFrictionDir1, first);
      addFriction(first);
      if (step.twoFrictionDirections) {
        point.m_lateralFrictionDir2 = point.m_lateralFrictionDir1.cross(point.m_normalWorldOnB);
        point.m_lateralFrictionDir2.normalize();
        addFriction(Lanes3(point.m_lateralFrictionDir2));
      }
    } else {
      btPlaneSpace1(point.m_normalWorldOnB, point.m_lateralFrictionDir1,
                    point.m_lateralFrictionDir2);
      addFriction(Lanes3(point.m_lateralFrictionDir1));
      if (step.twoFrictionDirections) addFriction(Lanes3(point.m_lateralFrictionDir2));
    }
  }
}

}  // namespace

// The solver modes that keep or fix the friction directions go to Bullet's own conversion too.
void ImpulseSolver::convertContacts(btPersistentManifold** manifolds, int numManifolds,
                                    const btContactSolverInfo& info) {
  if ((info.m_solverMode & (SOLVER_ENABLE_FRICTION_DIRECTION_CACHING |
                            SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION)) != 0) {
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, numManifolds, info);
    return;
  }
  ContactStep step;
  step.relaxation = info.m_sor;
  step.invTimeStep = btScalar(1) / info.m_timeStep;
  step.cfm = info.m_globalCfm * step.invTimeStep;
  step.erp = info.m_erp2;
  step.linearSlop = info.m_linearSlop;
  step.restitutionThreshold = info.m_restitutionVelocityThreshold;
  step.warmStartFactor = info.m_warmstartingFactor;
  step.splitThreshold = info.m_splitImpulsePenetrationThreshold;
  step.warmStart = (info.m_solverMode & SOLVER_USE_WARMSTARTING) != 0;
  step.split = info.m_splitImpulse != 0;
  step.twoFrictionDirections = (info.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS) != 0;
  for (int i = 0; i < numManifolds; ++i) {
    btPersistentManifold& manifold = *manifolds[i];
    if (NeedsBulletsOwn(manifold)) {
      convertContact(&manifold, info);
      continue;
    }
    const int idA =
        getOrInitSolverBody(*const_cast<btCollisionObject*>(manifold.getBody0()), info.m_timeStep);
    const int idB =
        getOrInitSolverBody(*const_cast<btCollisionObject*>(manifold.getBody1()), info.m_timeStep);
    const btSolverBody& solverA = m_tmpSolverBodyPool[idA];
    const btSolverBody& solverB = m_tmpSolverBodyPool[idB];
    // Two bodies that nothing moves push each other nowhere; so the fixed body, which has no rigid
    // body, is on one side at most.
    if (solverA.m_invMass.fuzzyZero() && solverB.m_invMass.fuzzyZero()) continue;
    const auto convert = solverA.m_originalBody == nullptr   ? &ConvertContact<false, true>
                         : solverB.m_originalBody == nullptr ? &ConvertContact<true, false>
                                                             : &ConvertContact<true, true>;
    convert(manifold, idA, idB, m_tmpSolverBodyPool, m_tmpSolverContactConstraintPool,
            m_tmpSolverContactFrictionConstraintPool, step);
  }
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
