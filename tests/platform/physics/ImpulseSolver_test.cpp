/*
 * Compares ImpulseSolver with Bullet's sequential impulse solver down to the bits of each result.
 * The row tests solve the same random row with both and compare the bodies, the impulses and the
 * residual. The world tests build two SolverWorlds that differ only in their solver, step them
 * side by side and compare all the bodies after each step. CountingSolver runs our solver in the
 * first world and records which kinds of rows its setup made, so that a match also shows the paths
 * were used. Equality to the bit depends on both sides getting the same input in the same order.
 */
#include "physics/ImpulseSolver.h"

#include "physics/JointConstraint.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using eng::ImpulseSolver;
using eng::JointConstraint;

// Comparing bits is stricter than ==, as 0 and -0 differ, and it also lets a NaN match the same
// NaN. It reads four bytes, so it needs btScalar to be a float.
std::uint32_t Bits(btScalar value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Bullet's own scalar rows, the split impulse's among them, which it only keeps inside.
class BulletRows : public btSequentialImpulseConstraintSolver {
 public:
  btSingleConstraintRowSolver Penetration() const { return m_resolveSplitPenetrationImpulse; }
};

// Limited keeps the impulse between both limits and LowerLimit only above the lower one.
// Penetration works on the push impulse and the push velocities instead of the applied ones.
enum class RowKind { Limited, LowerLimit, Penetration };

struct RowCase {
  const char* name;
  RowKind kind;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const RowCase& c, std::ostream* out) {
  *out << c.name;
}

// GoogleTest makes a new fixture for each case, and the generator is a member with a fixed seed,
// so the three row kinds are tried on the same sequence of random rows.
class ImpulseSolverRowTest : public ::testing::TestWithParam<RowCase> {
 protected:
  btScalar Any(btScalar lo, btScalar hi) {
    return std::uniform_real_distribution<btScalar>(lo, hi)(random_);
  }
  // The compiler may evaluate the three draws in any order. That does no harm, because the
  // finished values are copied to both solvers.
  btVector3 AnyVector(btScalar size) {
    return btVector3(Any(-size, size), Any(-size, size), Any(-size, size));
  }
  // True about once in n calls. Each call takes from the shared generator, so adding or removing
  // one changes all the values after it.
  bool OneIn(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_) == 0; }

  void FillBody(btSolverBody& body) {
    // Clears the fields that are not set below, so that neither solver reads an undefined value.
    std::memset(static_cast<void*>(&body), 0, sizeof body);
    body.m_deltaLinearVelocity = AnyVector(3);
    body.m_deltaAngularVelocity = AnyVector(3);
    body.m_pushVelocity = AnyVector(1);
    body.m_turnVelocity = AnyVector(1);
    // Factors of one are the common case; a zero locks an axis.
    body.m_linearFactor = OneIn(3) ? AnyVector(1) : btVector3(1, 1, OneIn(4) ? 0.0f : 1.0f);
    body.m_angularFactor = OneIn(3) ? AnyVector(1) : btVector3(1, OneIn(4) ? 0.0f : 1.0f, 1);
    // A zero inverse mass stands for a body that no impulse can move along a line.
    const btScalar inverseMass = OneIn(5) ? 0.0f : Any(0.01f, 5);
    // The inverse mass carries the factor, so an axis locked by a zero factor has zero inverse
    // mass too.
    body.m_invMass = btVector3(inverseMass, inverseMass, inverseMass) * body.m_linearFactor;
    // Bullet leaves the original null in the solver body that stands for fixed things, so a row
    // has to cope with either kind.
    body.m_originalBody = OneIn(4) ? nullptr : &original_;
  }

  // Limits below, above and around what the row would reach, so every branch is taken.
  void FillRow(btSolverConstraint& row) {
    std::memset(static_cast<void*>(&row), 0, sizeof row);
    row.m_relpos1CrossNormal = AnyVector(2);
    row.m_contactNormal1 = AnyVector(1);
    row.m_relpos2CrossNormal = AnyVector(2);
    // Half the rows have opposite normals, as a contact between two bodies does; the others have
    // two unrelated ones, as a joint may.
    row.m_contactNormal2 = OneIn(2) ? -row.m_contactNormal1 : AnyVector(1);
    row.m_angularComponentA = AnyVector(4);
    row.m_angularComponentB = AnyVector(4);
    row.m_appliedImpulse = Any(-2, 2);
    row.m_appliedPushImpulse = Any(-2, 2);
    // At zero the bodies' velocities drop out of the impulse, leaving only the right-hand side and
    // the cfm term.
    row.m_jacDiagABInv = OneIn(50) ? 0.0f : Any(0.001f, 10);
    row.m_rhs = Any(-5, 5);
    // Bullet's penetration row does nothing when this is zero, so about a third of the rows take
    // that early way out.
    row.m_rhsPenetration = OneIn(3) ? 0.0f : Any(-5, 5);
    row.m_cfm = OneIn(2) ? 0.0f : Any(0, 0.5f);
    constexpr btScalar kInfinity = std::numeric_limits<btScalar>::infinity();
    row.m_lowerLimit = OneIn(4) ? -kInfinity : Any(-3, 1);
    row.m_upperLimit = OneIn(4) ? kInfinity : row.m_lowerLimit + Any(0, 3);
    row.m_friction = Any(0, 1);
  }

  std::mt19937 random_{20240611u};
  // Gives m_originalBody something to point at. It has no shape and belongs to no world.
  btRigidBody original_{btRigidBody::btRigidBodyConstructionInfo(1, nullptr, nullptr)};
};

// Holds what a row solve can change: both bodies, the impulses stored in the row, and the residual
// it returns. Copying one gives each solver the same start.
struct RowState {
  btSolverBody bodies[2];
  btSolverConstraint row;
  btScalar residual = 0;
};

// Names the first of the three lanes that differs, or returns an empty string if they match. The
// fourth lane that btVector3 stores is padding to the vector's value and is left out.
std::string Differs(const btVector3& ours, const btVector3& bullet, const char* what) {
  for (int lane = 0; lane < 3; ++lane) {
    if (Bits(ours[lane]) != Bits(bullet[lane]))
      return std::string(what) + " lane " + std::to_string(lane);
  }
  return {};
}

// Reports only the first difference, looking at the bodies, then the two impulses, then the
// residual. The row's other fields are not compared.
std::string Differs(const RowState& ours, const RowState& bullet) {
  for (int i = 0; i < 2; ++i) {
    const btSolverBody& a = ours.bodies[i];
    const btSolverBody& b = bullet.bodies[i];
    for (const std::string& d :
         {Differs(a.m_deltaLinearVelocity, b.m_deltaLinearVelocity, "linear velocity"),
          Differs(a.m_deltaAngularVelocity, b.m_deltaAngularVelocity, "angular velocity"),
          Differs(a.m_pushVelocity, b.m_pushVelocity, "push velocity"),
          Differs(a.m_turnVelocity, b.m_turnVelocity, "turn velocity")}) {
      if (!d.empty()) return "body " + std::to_string(i) + " " + d;
    }
  }
  if (Bits(ours.row.m_appliedImpulse) != Bits(bullet.row.m_appliedImpulse)) return "impulse";
  if (Bits(ours.row.m_appliedPushImpulse) != Bits(bullet.row.m_appliedPushImpulse))
    return "push impulse";
  if (Bits(ours.residual) != Bits(bullet.residual)) return "residual";
  return {};
}

TEST_P(ImpulseSolverRowTest, MatchesBulletsScalarRowBitForBit) {
  BulletRows bullet;
  const RowKind kind = GetParam().kind;
  // These getters return the scalar rows even where the solver would choose SIMD ones for itself,
  // whose rounding need not agree to the last bit.
  const btSingleConstraintRowSolver reference =
      kind == RowKind::Limited      ? bullet.getScalarConstraintRowSolverGeneric()
      : kind == RowKind::LowerLimit ? bullet.getScalarConstraintRowSolverLowerLimit()
                                    : bullet.Penetration();
  const btSingleConstraintRowSolver ours = kind == RowKind::Limited ? &ImpulseSolver::SolveRow
                                           : kind == RowKind::LowerLimit
                                               ? &ImpulseSolver::SolveLowerLimitRow
                                               : &ImpulseSolver::SolvePenetrationRow;
  int clamped = 0;
  for (int n = 0; n < 20000; ++n) {
    RowState start;
    FillBody(start.bodies[0]);
    FillBody(start.bodies[1]);
    FillRow(start.row);
    // A row may have one body on both sides; it then sees the first side's push.
    const bool same = OneIn(10);
    // The random draws for this row are finished, so both copies hold the same values and the
    // order of the two solves does not matter.
    RowState mine = start;
    RowState theirs = start;
    // With one body on both sides the two references name the same object, so a solver must not
    // keep a stale copy of it between the sides. The unused second body is still compared and has
    // to stay as it was.
    btSolverBody& mineB = same ? mine.bodies[0] : mine.bodies[1];
    btSolverBody& theirsB = same ? theirs.bodies[0] : theirs.bodies[1];
    mine.residual = ours(mine.bodies[0], mineB, mine.row);
    theirs.residual = reference(theirs.bodies[0], theirsB, theirs.row);
    const std::string differs = Differs(mine, theirs);
    ASSERT_TRUE(differs.empty()) << "row " << n << ": " << differs;
    const btScalar applied = kind == RowKind::Penetration ? theirs.row.m_appliedPushImpulse
                                                          : theirs.row.m_appliedImpulse;
    // Exact equality works here because a clamped row stores the limit itself. The expected 2000
    // is one row in ten.
    if (applied == start.row.m_lowerLimit || applied == start.row.m_upperLimit) ++clamped;
  }
  // The limits were reached often enough to test the clamp.
  EXPECT_GT(clamped, 2000);
}

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ImpulseSolverRowTest,
                         ::testing::Values(RowCase{"Limited", RowKind::Limited},
                                           RowCase{"LowerLimit", RowKind::LowerLimit},
                                           RowCase{"Penetration", RowKind::Penetration}),
                         [](const auto& info) { return std::string(info.param.name); });

// Our solver's own setup, which counts the joints' rows of each step and what the contacts' rows
// were set up with.
class CountingSolver : public ImpulseSolver {
 public:
  // Starts at the largest int so that the first setup sets both the fewest and the most. These two
  // are extremes over the setups, while the four counts below add up over the whole run.
  int fewestJointRows = std::numeric_limits<int>::max();
  int mostJointRows = 0;
  int contactRows = 0;
  int warmStartedRows = 0;
  int splitRows = 0;
  int slidingFrictionRows = 0;

 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info,
                                        btIDebugDraw* debugDrawer) override {
    // The base setup fills the row pools, so it has to run first. The counting afterwards only
    // reads them and returns the base result, which leaves the solve itself unchanged.
    const btScalar result = ImpulseSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    const int rows = m_tmpSolverNonContactConstraintPool.size();
    if (rows < fewestJointRows) fewestJointRows = rows;
    if (rows > mostJointRows) mostJointRows = rows;
    for (int i = 0; i < m_tmpSolverContactConstraintPool.size(); ++i) {
      const btSolverConstraint& row = m_tmpSolverContactConstraintPool[i];
      ++contactRows;
      // No iteration has run yet, so an impulse that is not zero here can only have been carried
      // over from the last step.
      if (row.m_appliedImpulse != 0) ++warmStartedRows;
      // Setup puts a depth correction here only when the split impulse is on and the contact is
      // deep enough; otherwise it goes into the ordinary right-hand side.
      if (row.m_rhsPenetration != 0) ++splitRows;
    }
    // A friction row across a sliding contact has a speed to take away.
    for (int i = 0; i < m_tmpSolverContactFrictionConstraintPool.size(); ++i) {
      // The threshold leaves out contacts that are almost at rest, whose speed across the surface
      // is close to zero.
      if (std::fabs(m_tmpSolverContactFrictionConstraintPool[i].m_rhs) > 1e-3f)
        ++slidingFrictionRows;
    }
    return result;
  }
};

// Limits of a limb's joint: the turn allowed about each axis.
struct LimbLimits {
  // Equal limits lock an axis, and a lower limit above the upper one leaves it free.
  btVector3 lower;
  btVector3 upper;
};

// A small Bullet world: a stack of boxes dropped into the ground, balls rolling on with rolling
// friction, balls dropped to bounce, boxes thrown to slide to rest (one of them with a grip that
// differs along its axes, one soft), a box riding a moving kinematic platform, a chain of Bullet's
// joints hung from the fixed body, one of them solved with more iterations than the world's, and
// a ragdoll's arm of our joints hung from the fixed body too and set spinning, so that its limits
// are reached and left: limited axes, locked ones and free ones.
class SolverWorld {
 public:
  SolverWorld(std::unique_ptr<btSequentialImpulseConstraintSolver> solver, int solverMode,
              bool splitImpulse)
      : dispatcher_(&configuration_),
        solver_(std::move(solver)),
        world_(&dispatcher_, &broadphase_, solver_.get(), &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.getSolverInfo().m_solverMode = solverMode;
    world_.getSolverInfo().m_splitImpulse = splitImpulse;
    world_.getSolverInfo().m_numIterations = 10;
    // The ground's half height is 1 around y = -1, so its top is at y = 0. Its restitution matters
    // only for the bouncing balls, as the other bodies keep Bullet's default of zero.
    Add(ground_, 0, btVector3(0, -1, 0), btQuaternion::getIdentity()).setRestitution(0.9f);
    // The boxes are 1 high and 0.9 apart, so neighbours overlap by 0.1, and the lowest one sits
    // 0.05 deep in the ground.
    for (int i = 0; i < 6; ++i) {
      const btScalar f = static_cast<btScalar>(i);
      // Each box starts a little inside the one below, deep enough for the split impulse.
      Add(box_, 1 + f * 0.3f, btVector3(0.1f * f, 0.45f + 0.9f * f, -0.05f * f),
          btQuaternion(btVector3(0, 1, 0), 0.2f * f));
    }
    for (int i = 0; i < 3; ++i) {
      // A ball of radius 0.4 at y = 0.38 is 0.02 into the ground, so it has a contact to roll on
      // from the first step.
      btRigidBody& ball = Add(ball_, 0.5f, btVector3(3 + 1.2f * static_cast<btScalar>(i), 0.38f, 0),
                              btQuaternion::getIdentity());
      ball.setLinearVelocity(btVector3(1.5f, 0, 0.5f * static_cast<btScalar>(i)));
      ball.setRollingFriction(0.05f);
    }
    for (int i = 0; i < 3; ++i) {
      const btScalar f = static_cast<btScalar>(i);
      btRigidBody& ball = Add(ball_, 0.3f + 0.2f * f, btVector3(-2 - 1.1f * f, 1.5f + f, 4),
                              btQuaternion::getIdentity());
      // Bullet multiplies the restitutions of the two bodies, so against the ground's 0.9 the
      // three balls come out at 0.36, 0.585 and 0.81.
      ball.setRestitution(0.4f + 0.25f * f);
      ball.setLinearVelocity(btVector3(0.3f * f, 0, -0.4f));
      bouncers_.push_back(&ball);
    }
    for (int i = 0; i < 4; ++i) {
      const btScalar f = static_cast<btScalar>(i);
      btRigidBody& box = Add(box_, 0.8f + 0.3f * f, btVector3(12 + 2 * f, 0.49f, -8),
                             btQuaternion(btVector3(0, 1, 0), 0.4f * f));
      box.setLinearVelocity(btVector3(-1.5f + f, 0, -1.5f - 0.5f * f));
      box.setAngularVelocity(btVector3(0, 1.5f - f, 0));
      box.setFriction(0.3f + 0.15f * f);
      // The third box grips less along its own z, and the fourth gets a spring and damper contact,
      // so both of these contact setups are compared too.
      if (i == 2) box.setAnisotropicFriction(btVector3(1, 1, 0.3f));
      if (i == 3) box.setContactStiffnessAndDamping(3000, 50);
      sliders_.push_back(&box);
    }
    // The platform's top is at y = 0.4 and its rider's underside at 0.45, so the box drops a short
    // way on to it. Both are kept from falling asleep, since the platform is moved by hand and a
    // sleeping rider would not follow.
    platform_ = &Add(platformShape_, 0, btVector3(-8, 0.2f, -4), btQuaternion::getIdentity());
    platform_->setCollisionFlags(platform_->getCollisionFlags() |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
    platform_->setActivationState(DISABLE_DEACTIVATION);
    Add(box_, 1, btVector3(-8, 0.95f, -4), btQuaternion::getIdentity())
        .setActivationState(DISABLE_DEACTIVATION);
    // The links are 0.6 long and 0.6 apart, so each joint ties the left end of one link to the
    // right end of the one before.
    btRigidBody* above = nullptr;
    for (int i = 0; i < 5; ++i) {
      btRigidBody& link = Add(link_, 0.7f, btVector3(-4 + 0.6f * static_cast<btScalar>(i), 5, 0),
                              btQuaternion(btVector3(0, 0, 1), 0.1f));
      link.setDeactivationTime(0);
      link.setActivationState(DISABLE_DEACTIVATION);
      const btVector3 left(-0.3f, 0, 0);
      const btVector3 right(0.3f, 0, 0);
      // The first link is pinned to a point in the world. After it, odd links hang by a point
      // joint and even ones by a hinge about z limited to 0.4 radians either way.
      if (above == nullptr) {
        joints_.push_back(std::make_unique<btPoint2PointConstraint>(link, left));
      } else if (i % 2 == 0) {
        auto hinge = std::make_unique<btHingeConstraint>(*above, link, right, left,
                                                         btVector3(0, 0, 1), btVector3(0, 0, 1));
        hinge->setLimit(-0.4f, 0.4f);
        joints_.push_back(std::move(hinge));
      } else {
        joints_.push_back(std::make_unique<btPoint2PointConstraint>(*above, link, right, left));
        // The joint of the link at i = 3 asks for 20 iterations against the world's 10, while -1
        // leaves the joint on the world's count. A solver has to go on with this one row group
        // after the others have stopped.
        joints_.back()->setOverrideNumSolverIterations(i == 3 ? 20 : -1);
      }
      // The flag turns off collision between the two joined bodies, whose ends would otherwise
      // push each other apart.
      world_.addConstraint(joints_.back().get(), true);
      above = &link;
    }
    // One entry for each limb, from the fixed end outwards: limited about all three axes, locked
    // about x and y, free about x and z, and last a set whose y limits are uneven.
    const LimbLimits limits[] = {
        {btVector3(-0.3f, -0.3f, -0.3f), btVector3(0.3f, 0.3f, 0.3f)},
        {btVector3(0, 0, -0.5f), btVector3(0, 0, 0.5f)},
        {btVector3(1, -0.2f, 1), btVector3(-1, 0.2f, -1)},
        {btVector3(-1.2f, -0.1f, -1.2f), btVector3(1.2f, 0.4f, 1.2f)},
    };
    above = nullptr;
    for (int i = 0; i < 4; ++i) {
      const btScalar f = static_cast<btScalar>(i);
      btRigidBody& limb = Add(limb_, 1 + 0.2f * f, btVector3(5 + 0.8f * f, 4, 3),
                              btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.15f * f));
      limb.setActivationState(DISABLE_DEACTIVATION);
      limb.setAngularVelocity(btVector3(2 - f, 3, 1.5f * f));
      // The joint sits at the near end of the limb, in line with the far end of the one above.
      btTransform near(btQuaternion(btVector3(0, 0, 1), 0.1f * f), btVector3(-0.4f, 0, 0));
      btRigidBody& from = above == nullptr ? btTypedConstraint::getFixedBody() : *above;
      // Takes the joint's frame from the limb to the world and then into the space of the body
      // above. Both frames then coincide at the start, so the joint begins with no error and no
      // turn.
      const btTransform frameFrom =
          from.getCenterOfMassTransform().inverse() * limb.getCenterOfMassTransform() * near;
      joints_.push_back(std::make_unique<JointConstraint>(from, limb, frameFrom, near,
                                                          limits[i].lower, limits[i].upper));
      if (i == 2) joints_.back()->setOverrideNumSolverIterations(15);
      world_.addConstraint(joints_.back().get(), true);
      above = &limb;
    }
  }

  ~SolverWorld() {
    // Joints go first, while the bodies they refer to are still there. Joints and bodies are
    // declared after the world and so are destroyed before it, which means the world must have let
    // go of them by then.
    for (auto& joint : joints_)
      world_.removeConstraint(joint.get());
    for (auto& body : bodies_)
      world_.removeRigidBody(body.get());
  }

  // The platform slides to and fro under the box it carries.
  void Step() {
    ++steps_;
    btTransform at = platform_->getWorldTransform();
    // Sixty steps one way and sixty back cancel out along x, for a swing of 1.2, while z creeps on
    // by 0.005 a step.
    at.getOrigin() += btVector3(steps_ % 120 < 60 ? 0.02f : -0.02f, 0, 0.005f);
    // Bullet works out a kinematic body's velocity from how far its transform moved, and that
    // velocity is what drags the rider along.
    platform_->setWorldTransform(at);
    // With no substeps allowed, Bullet takes a single step of exactly this length and carries no
    // time over, so one call here is one solver step in both worlds.
    world_.stepSimulation(1.0f / 60, 0);
  }

  const std::vector<std::unique_ptr<btRigidBody>>& Bodies() const { return bodies_; }
  const std::vector<btRigidBody*>& Bouncers() const { return bouncers_; }
  const std::vector<btRigidBody*>& Sliders() const { return sliders_; }

 private:
  // Bodies are kept in the order they are added, and the test picks some by index, so a new call
  // to this in the middle of the constructor would shift them.
  btRigidBody& Add(btCollisionShape& shape, btScalar mass, const btVector3& at,
                   const btQuaternion& turn) {
    btVector3 inertia(0, 0, 0);
    // Mass 0 makes a static body in Bullet, whose inertia stays zero.
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform = btTransform(turn, at);
    info.m_friction = 0.6f;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return *bodies_.back();
  }

  // The world keeps pointers to the four members before it, so they have to be declared first to
  // be built earlier and destroyed later.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  btDiscreteDynamicsWorld world_;
  btBoxShape ground_{btVector3(20, 1, 20)};
  btBoxShape box_{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape ball_{0.4f};
  btBoxShape link_{btVector3(0.3f, 0.1f, 0.1f)};
  btBoxShape limb_{btVector3(0.4f, 0.08f, 0.08f)};
  btBoxShape platformShape_{btVector3(1, 0.2f, 1)};
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  // These point at bodies owned by bodies_. They stay valid as that vector grows, since only its
  // unique_ptrs move and not the bodies.
  std::vector<btRigidBody*> bouncers_;
  std::vector<btRigidBody*> sliders_;
  btRigidBody* platform_ = nullptr;
  int steps_ = 0;
  std::vector<std::unique_ptr<btTypedConstraint>> joints_;
};

// The turn is compared as the stored basis rows, because converting it to a quaternion would add
// rounding of its own.
std::string Differs(const btRigidBody& ours, const btRigidBody& bullet) {
  const btTransform& a = ours.getWorldTransform();
  const btTransform& b = bullet.getWorldTransform();
  for (int row = 0; row < 3; ++row) {
    const std::string d = Differs(a.getBasis()[row], b.getBasis()[row], "basis row");
    if (!d.empty()) return d;
  }
  for (const std::string& d :
       {Differs(a.getOrigin(), b.getOrigin(), "origin"),
        Differs(ours.getLinearVelocity(), bullet.getLinearVelocity(), "linear velocity"),
        Differs(ours.getAngularVelocity(), bullet.getAngularVelocity(), "angular velocity")}) {
    if (!d.empty()) return d;
  }
  return {};
}

struct ModeCase {
  const char* name;
  int solverMode;
  bool splitImpulse = true;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.name;
}

class ImpulseSolverWorldTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ImpulseSolverWorldTest, StepsAsBulletsOwnSolverBitForBit) {
  const int mode = GetParam().solverMode;
  const bool split = GetParam().splitImpulse;
  auto solver = std::make_unique<CountingSolver>();
  // Taken before the solver is moved into the world. The object stays at the same address, so the
  // counts can be read for as long as that world lives.
  const CountingSolver& counts = *solver;
  SolverWorld ours(std::move(solver), mode, split);
  SolverWorld bullet(std::make_unique<btSequentialImpulseConstraintSolver>(), mode, split);
  std::vector<bool> falling(ours.Bouncers().size(), false);
  int bounces = 0;
  for (int step = 0; step < 240; ++step) {
    ours.Step();
    bullet.Step();
    for (size_t i = 0; i < ours.Bodies().size(); ++i) {
      const std::string differs = Differs(*ours.Bodies()[i], *bullet.Bodies()[i]);
      // Stops at the first body that differs, as one wrong bit soon spreads through the contacts
      // to others and would hide where it began.
      ASSERT_TRUE(differs.empty()) << "step " << step << " body " << i << ": " << differs;
    }
    for (size_t i = 0; i < falling.size(); ++i) {
      const btScalar rising = ours.Bouncers()[i]->getLinearVelocity().y();
      // A bounce is a step falling faster than 0.5 followed directly by one rising faster than
      // 0.5. The flag still holds the previous step's state here and is updated after the check.
      if (falling[i] && rising > 0.5f) ++bounces;
      falling[i] = rising < -0.5f;
    }
  }
  // The chain has swung and the balls have rolled on: the rows had work to do.
  EXPECT_GT(ours.Bodies().back()->getLinearVelocity().length(), 0.1f);
  // Index 7 is the first rolling ball, after the ground and the six stacked boxes, and it started
  // at x = 3.
  EXPECT_NE(ours.Bodies()[7]->getWorldTransform().getOrigin().x(), 3.0f);
  // The arm's limits took rows on some steps and none on others.
  EXPECT_LT(counts.fewestJointRows, counts.mostJointRows);
  // The balls bounced, and the boxes slid on their friction and came to rest.
  EXPECT_GE(bounces, 3);
  EXPECT_GT(counts.slidingFrictionRows, 100);
  for (const btRigidBody* box : ours.Sliders())
    EXPECT_LT(box->getLinearVelocity().length(), 0.05f);
  // Last step's impulses started the contacts off where the mode asks for it, and the deep ones
  // were pushed out on the split impulse where it is on.
  EXPECT_GT(counts.contactRows, 1000);
  // The comparison works both ways: a mode without warm starting must show no such rows at all,
  // and the same goes for the split impulse below.
  EXPECT_EQ(counts.warmStartedRows > 0, (mode & SOLVER_USE_WARMSTARTING) != 0);
  EXPECT_EQ(counts.splitRows > 0, split);
}

// The base that most of the modes below add to; the two without warm starting use SOLVER_SIMD
// alone.
constexpr int kDefaultMode = SOLVER_USE_WARMSTARTING | SOLVER_SIMD;

// Shuffled depends on more than arithmetic: each solver keeps its own random seed, so ours must
// draw as often and in the same order as Bullet's for the rows to be solved in the same sequence.
INSTANTIATE_TEST_SUITE_P(
    Modes, ImpulseSolverWorldTest,
    ::testing::Values(
        ModeCase{"Default", kDefaultMode}, ModeCase{"NoSplitImpulse", kDefaultMode, false},
        ModeCase{"NoWarmStarting", SOLVER_SIMD},
        ModeCase{"NoWarmStartingNorSplitImpulse", SOLVER_SIMD, false},
        ModeCase{"TwoFrictionDirections", kDefaultMode | SOLVER_USE_2_FRICTION_DIRECTIONS},
        ModeCase{"FrictionDirectionsKept",
                 kDefaultMode | SOLVER_USE_2_FRICTION_DIRECTIONS |
                     SOLVER_ENABLE_FRICTION_DIRECTION_CACHING |
                     SOLVER_DISABLE_VELOCITY_DEPENDENT_FRICTION_DIRECTION},
        ModeCase{"Shuffled", kDefaultMode | SOLVER_RANDMIZE_ORDER},
        ModeCase{"Interleaved", kDefaultMode | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
