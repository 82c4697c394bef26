#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <vector>

namespace eng {

class JointConstraint;

// Bullet's sequential impulse solver with the iterations worked here. Bullet as packaged for
// this platform is built without its SIMD rows, so every row went through a function pointer to
// its scalar reference code. These rows compute what that code computes, operation for operation
// and in its order, four lanes at a time: every step comes out bit for bit as Bullet's own.
//
// The fourth lane of each vector is carried along unread: Bullet's vectors keep it at zero, and
// zero it stays.
//
// The solver modes that shuffle the rows or interleave contacts with their friction go to
// Bullet's own iterations.
//
// Our ragdoll joints' rows are set up here too, as Bullet's own setup would set them, without the
// calls through the joint's virtual functions and the work per row that only other joints need.
//
// So are the contacts' rows and their friction's, with Bullet's arithmetic in Bullet's order, what
// a manifold's bodies give its points read once for all of them.
class ImpulseSolver : public btSequentialImpulseConstraintSolver {
 public:
  // Rows of Bullet's btSingleConstraintRowSolver kind: each updates the row's applied impulse
  // and the two bodies' velocity changes (a body without an original body takes none) and
  // returns the row's residual, as Bullet's scalar rows do.
  //
  // A row held between its lower and upper limits (joints, friction).
  static btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row);
  // A row with a lower limit only (a contact's push apart).
  static btScalar SolveLowerLimitRow(btSolverBody& a, btSolverBody& b,
                                     const btSolverConstraint& row);
  // A contact's position correction, on the push and turn velocities of the split impulse.
  static btScalar SolvePenetrationRow(btSolverBody& a, btSolverBody& b,
                                      const btSolverConstraint& row);

 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info,
                                        btIDebugDraw* debugDrawer) override;
  void convertContacts(btPersistentManifold** manifolds, int numManifolds,
                       const btContactSolverInfo& info) override;
  void convertJoints(btTypedConstraint** constraints, int numConstraints,
                     const btContactSolverInfo& info) override;
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds,
                                btTypedConstraint** constraints, int numConstraints,
                                const btContactSolverInfo& info,
                                btIDebugDraw* debugDrawer) override;
  void solveGroupCacheFriendlySplitImpulseIterations(
      btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
      btIDebugDraw* debugDrawer) override;

 private:
  void ConvertJoint(btSolverConstraint* rows, JointConstraint& joint, int rowCount, int idA,
                    int idB, const btContactSolverInfo& info);

  // The group's enabled joints (by their place in it) that each iteration still solves Bullet's
  // old way, its lookups of their bodies included: other kinds of joint, and ours without rows.
  std::vector<int> oldStyle_;
};

}  // namespace eng
