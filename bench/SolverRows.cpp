// Ten solver iterations over the rows of a step like a level's busiest: sixteen bodies, a chain
// of joints between them (44 rows), twelve contacts with the ground and two friction rows each,
// solved by Bullet's scalar rows through its function pointers, side by side with ours called
// the same way. Both start each run from the same rows and bodies and must end with the same
// velocities, bit for bit, which the run checks. Each row waits on the velocities the row before
// it left, so one row at a time costs about the same either way; the solver's gain is in its
// loop, where the rows are inlined. Run with --benchmark_enable_random_interleaving=true and a
// few repetitions on a busy machine.

#include <benchmark/benchmark.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "physics/ImpulseSolver.h"

namespace {

constexpr int kBodies = 16;
constexpr int kJointRows = 44;
constexpr int kContacts = 12;
constexpr int kIterations = 10;

struct Step {
  std::vector<btSolverBody> bodies;  // the last is the ground, with no original body
  std::vector<btSolverConstraint> joints;
  std::vector<btSolverConstraint> contacts;
  std::vector<btSolverConstraint> frictions;
};

class Rows {
 public:
  Rows() : random_(7) {
    for (int i = 0; i <= kBodies; ++i) {
      btSolverBody body;
      std::memset(static_cast<void*>(&body), 0, sizeof body);
      body.m_linearFactor = btVector3(1, 1, 1);
      body.m_angularFactor = btVector3(1, 1, 1);
      const btScalar inverseMass = i == kBodies ? 0.0f : Any(0.2f, 2);
      body.m_invMass = btVector3(inverseMass, inverseMass, inverseMass);
      body.m_deltaLinearVelocity = i == kBodies ? btVector3(0, 0, 0) : Direction() * Any(0, 2);
      body.m_deltaAngularVelocity = i == kBodies ? btVector3(0, 0, 0) : Direction() * Any(0, 2);
      body.m_originalBody = i == kBodies ? nullptr : &original_;
      start_.bodies.push_back(body);
    }
    constexpr btScalar kInfinity = std::numeric_limits<btScalar>::infinity();
    for (int r = 0; r < kJointRows; ++r) {
      const int a = r * (kBodies - 1) / kJointRows;
      start_.joints.push_back(Row(a, a + 1, -kInfinity, kInfinity));
    }
    for (int c = 0; c < kContacts; ++c) {
      const int body = c * kBodies / kContacts;
      start_.contacts.push_back(Row(body, kBodies, 0, kInfinity));
      for (int f = 0; f < 2; ++f) {
        start_.frictions.push_back(Row(body, kBodies, -0.5f, 0.5f));
        start_.frictions.back().m_frictionIndex = c;
        start_.frictions.back().m_friction = 0.6f;
      }
    }
  }

  const Step& Start() const { return start_; }

 private:
  btScalar Any(btScalar lo, btScalar hi) {
    return std::uniform_real_distribution<btScalar>(lo, hi)(random_);
  }
  btVector3 Direction() {
    btVector3 v(Any(-1, 1), Any(-1, 1), Any(-1, 1));
    return v.length2() > 1e-4f ? v.normalized() : btVector3(0, 1, 0);
  }

  // A row as Bullet sets one up: unit normal, arms, angular components through a diagonal
  // inverse inertia, and the inverse of the effective mass.
  btSolverConstraint Row(int a, int b, btScalar lower, btScalar upper) {
    btSolverConstraint row;
    std::memset(static_cast<void*>(&row), 0, sizeof row);
    const btSolverBody& bodyA = start_.bodies[static_cast<size_t>(a)];
    const btSolverBody& bodyB = start_.bodies[static_cast<size_t>(b)];
    row.m_contactNormal1 = Direction();
    row.m_contactNormal2 = -row.m_contactNormal1;
    row.m_relpos1CrossNormal = Direction() * Any(0, 0.4f);
    row.m_relpos2CrossNormal = Direction() * Any(0, 0.4f);
    row.m_angularComponentA = row.m_relpos1CrossNormal * bodyA.m_invMass.x() * 4;
    row.m_angularComponentB = row.m_relpos2CrossNormal * bodyB.m_invMass.x() * 4;
    const btScalar sum = row.m_contactNormal1.length2() * bodyA.m_invMass.x() +
                         row.m_relpos1CrossNormal.dot(row.m_angularComponentA) +
                         row.m_contactNormal2.length2() * bodyB.m_invMass.x() +
                         row.m_relpos2CrossNormal.dot(row.m_angularComponentB);
    row.m_jacDiagABInv = 1 / sum;
    row.m_rhs = Any(-1, 1);
    row.m_lowerLimit = lower;
    row.m_upperLimit = upper;
    row.m_solverBodyIdA = a;
    row.m_solverBodyIdB = b;
    return row;
  }

  std::mt19937 random_;
  btRigidBody original_{btRigidBody::btRigidBodyConstructionInfo(1, nullptr, nullptr)};
  Step start_;
};

const Rows& TheRows() {
  static const Rows rows;
  return rows;
}

// Bullet's own loop over the rows, without the shuffling it does not do by default.
template <class Solve, class SolveLower>
btScalar Iterate(Step& step, Solve solve, SolveLower solveLower) {
  btScalar worst = 0;
  auto body = [&](int id) -> btSolverBody& { return step.bodies[static_cast<size_t>(id)]; };
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    for (const btSolverConstraint& row : step.joints) {
      const btScalar r = solve(body(row.m_solverBodyIdA), body(row.m_solverBodyIdB), row);
      worst = worst > r * r ? worst : r * r;
    }
    for (const btSolverConstraint& row : step.contacts) {
      const btScalar r = solveLower(body(row.m_solverBodyIdA), body(row.m_solverBodyIdB), row);
      worst = worst > r * r ? worst : r * r;
    }
    for (btSolverConstraint& row : step.frictions) {
      const btScalar pressed =
          step.contacts[static_cast<size_t>(row.m_frictionIndex)].m_appliedImpulse;
      if (pressed <= 0) continue;
      row.m_lowerLimit = -(row.m_friction * pressed);
      row.m_upperLimit = row.m_friction * pressed;
      const btScalar r = solve(body(row.m_solverBodyIdA), body(row.m_solverBodyIdB), row);
      worst = worst > r * r ? worst : r * r;
    }
  }
  return worst;
}

// The velocity changes at the end, lane by lane.
std::vector<btScalar> Velocities(const Step& step) {
  std::vector<btScalar> lanes;
  for (const btSolverBody& body : step.bodies) {
    for (int i = 0; i < 3; ++i) {
      lanes.push_back(body.m_deltaLinearVelocity[i]);
      lanes.push_back(body.m_deltaAngularVelocity[i]);
    }
  }
  return lanes;
}

// Bullet's answer, which ours must give bit for bit.
const std::vector<btScalar>& BulletsAnswer() {
  static const std::vector<btScalar> answer = [] {
    btSequentialImpulseConstraintSolver bullet;
    Step step = TheRows().Start();
    Iterate(step, bullet.getScalarConstraintRowSolverGeneric(),
            bullet.getScalarConstraintRowSolverLowerLimit());
    return Velocities(step);
  }();
  return answer;
}

// Each run starts again from the same rows and bodies; the copy is the same for both.
template <class Solve, class SolveLower>
void Run(benchmark::State& state, Solve solve, SolveLower solveLower) {
  Step step = TheRows().Start();
  for (auto _ : state) {
    step = TheRows().Start();
    benchmark::DoNotOptimize(Iterate(step, solve, solveLower));
    benchmark::ClobberMemory();
  }
  const std::vector<btScalar> ours = Velocities(step);
  const std::vector<btScalar>& bullets = BulletsAnswer();
  if (std::memcmp(ours.data(), bullets.data(), ours.size() * sizeof(btScalar)) != 0)
    state.SkipWithError("the rows' answers differ from Bullet's");
  state.SetItemsProcessed(
      state.iterations() * kIterations *
      static_cast<int64_t>(step.joints.size() + step.contacts.size() + step.frictions.size()));
}

void BM_BulletScalarRows(benchmark::State& state) {
  btSequentialImpulseConstraintSolver bullet;
  Run(state, bullet.getScalarConstraintRowSolverGeneric(),
      bullet.getScalarConstraintRowSolverLowerLimit());
}
BENCHMARK(BM_BulletScalarRows);

void BM_OurRows(benchmark::State& state) {
  Run(state, &eng::ImpulseSolver::SolveRow, &eng::ImpulseSolver::SolveLowerLimitRow);
}
BENCHMARK(BM_OurRows);

}  // namespace

BENCHMARK_MAIN();
