/*
 * Checks how world position, rotation and scale follow from local values up a chain of transforms,
 * and how a change reaches the transforms below it. Tests build a small hierarchy, change a link
 * and compare the world readings with numbers worked by hand or with FromLocals, which recomputes
 * them from local values alone. Two tests follow the marks and the list of watched transforms that
 * moved, where the order of changes, reads and takes decides the result. The rest cover
 * reparenting, angles, lookup, sibling order, refused changes and turning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"
#include "support/ExpectNear.h"

namespace {

using eng::Quaternion;
using eng::Vector3;
using test::ExpectNear;

class TransformTest : public test::EngineTest {};

// The child's local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and then
// moved by the parent's (10, 0, 0), which gives (12, 0, 0).
TEST_F(TransformTest, ChildPlacementFollowsParentRotationAndScale) {
  auto* parent = eng::GameObject::Create("P")->GetTransform();
  parent->SetPosition(Vector3(10, 0, 0));
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale(Vector3(2, 2, 2));
  auto* child = eng::GameObject::Create("C", parent)->GetTransform();
  child->SetLocalPosition(Vector3(0, 0, 1));
  ExpectNear(child->Position(), Vector3(12, 0, 0));  // forward of a yaw of 90 is +x
  ExpectNear(child->LossyScale(), Vector3(2, 2, 2));
  ExpectNear(child->Forward(), Vector3(1, 0, 0));
  ExpectNear(parent->InverseTransformPoint(child->Position()), Vector3(0, 0, 1));
  // A world position is stored as a local one, so the parent is undone in reverse: (10, 4, 0) less
  // (10, 0, 0) is (0, 4, 0), the yaw leaves y alone, and the scale of 2 halves it to (0, 2, 0).
  child->SetPosition(Vector3(10, 4, 0));
  ExpectNear(child->LocalPosition(), Vector3(0, 2, 0));
}

// The world placement from the local values up the chain, as the cache must give it.
struct Placement {
  // The defaults are the neutral values for each product, so a root needs no case of its own in
  // FromLocals.
  eng::Matrix4x4 matrix = eng::Matrix4x4::identity();
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();
};
// Climbs to the root first and then applies each transform's local values on the way back down. It
// reads only Parent and the local getters; using a world getter here would compare the cache with
// itself.
Placement FromLocals(const eng::Transform& t) {
  Placement p;
  if (const eng::Transform* parent = t.Parent()) p = FromLocals(*parent);
  // The local matrix stands on the right because a point passes through the nearest transform
  // first and the root last.
  p.matrix = p.matrix * eng::Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
  p.rotation = p.rotation * t.LocalRotation();
  // Scales multiply by component and take no account of rotation. With the root scaled (2, 1, 3)
  // and the middle turned by 30 about x, the matrix holds a shear that this vector can't show, so
  // matrix and scale are checked separately.
  p.scale = Vector3::Scale(p.scale, t.LocalScale());
  return p;
}

// World readings are cached; every change above a transform, or to it, must show in its next read.
TEST_F(TransformTest, WorldReadingsFollowEveryChangeUpTheChain) {
  auto* root = eng::GameObject::Create("Root")->GetTransform();
  auto* middle = eng::GameObject::Create("Middle", root)->GetTransform();
  auto* leaf = eng::GameObject::Create("Leaf", middle)->GetTransform();
  auto* elsewhere = eng::GameObject::Create("Elsewhere")->GetTransform();
  elsewhere->SetPosition({-3, 1, 2});
  elsewhere->SetEulerAngles({0, 45, 0});
  leaf->SetLocalPosition({0, 0, 1});
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes run in this order on one hierarchy and build on each other: the root turns while
  // already at (10, 0, 0), and the new parent can only affect the leaf once the middle hangs under
  // it. Reordering them changes what is tested.
  const Change changes[] = {
      {"root moved",
       [&] {
         root->SetPosition({10, 0, 0});
       }},
      {"root turned",
       [&] {
         root->SetEulerAngles({0, 90, 0});
       }},
      {"root scaled",
       [&] {
         root->SetLocalScale({2, 1, 3});
       }},
      {"middle moved",
       [&] {
         middle->Translate({0, 1, 0});
       }},
      {"middle turned",
       [&] {
         middle->Rotate({30, 0, 0});
       }},
      {"leaf moved in world space",
       [&] {
         leaf->SetPosition({1, 2, 3});
       }},
      {"middle moved under another parent", [&] { middle->SetParent(elsewhere, false); }},
      {"the new parent moved",
       [&] {
         elsewhere->SetPosition({0, 0, 0});
       }},
      {"middle moved back, keeping its place", [&] { middle->SetParent(root, true); }},
  };
  for (const Change& c : changes) {
    // The two reads below fill the cache before the change. Without them a stale value could not
    // show up, because nothing would have been stored yet.
    SCOPED_TRACE(c.what);
    (void)leaf->Position();
    (void)leaf->WorldToLocalMatrix();
    c.apply();
    // Taken after the change, so it reflects the new local values. For the move back under the
    // root this checks that the readings agree with those values, not that the old place was kept.
    const Placement expected = FromLocals(*leaf);
    EXPECT_TRUE(eng::Matrix4x4::Approximately(leaf->LocalToWorldMatrix(), expected.matrix));
    EXPECT_TRUE(eng::Matrix4x4::Approximately(leaf->WorldToLocalMatrix(), expected.matrix.Inverse(),
                                              1e-4f));
    // The matrix applied to the origin gives its translation, which is the world position.
    EXPECT_TRUE(Vector3::Approximately(leaf->Position(), expected.matrix.MultiplyPoint3x4({})));
    // To the bit what the parent's matrix makes of the local position: physics reads it.
    EXPECT_EQ(leaf->Position(),
              leaf->Parent()->LocalToWorldMatrix().MultiplyPoint3x4(leaf->LocalPosition()));
    EXPECT_TRUE(Quaternion::Approximately(leaf->Rotation(), expected.rotation));
    EXPECT_TRUE(Vector3::Approximately(leaf->LossyScale(), expected.scale));
    // The flag must rise for a change to an ancestor too, and even for the reparenting that keeps
    // the world placement. Clearing it afterwards makes each change raise it anew.
    EXPECT_TRUE(leaf->HasChanged());
    leaf->SetHasChanged(false);
  }
}

// Marking stops at a transform already marked and not read since. Whatever takes a mark off
// without reading the transform (the moved list handed out, the flag cleared, a new watch) must
// not hide the next change from the transforms below.
TEST_F(TransformTest, EveryChangeReachesTheTransformsBelowWhateverHappenedBetween) {
  auto* root = eng::GameObject::Create("Root")->GetTransform();
  auto* middle = eng::GameObject::Create("Middle", root)->GetTransform();
  auto* leaf = eng::GameObject::Create("Leaf", middle)->GetTransform();
  auto* side = eng::GameObject::Create("Side", middle)->GetTransform();
  leaf->SetLocalPosition({0, 0, 1});
  leaf->Watch();
  std::vector<eng::Transform*> moved;
  struct Between {
    const char* what;
    std::function<void()> apply;
  };
  // Each step runs between two moves of the root. Reading the middle, for example, brings it up to
  // date while the leaf below is still unread, so the second move must still get past the middle
  // to the leaf.
  const Between cases[] = {
      {"nothing", [] {}},
      {"the moved list handed out", [&] { eng::Transform::TakeWatchedMoved(moved); }},
      {"the leaf's flag cleared", [&] { leaf->SetHasChanged(false); }},
      {"the middle read", [&] { (void)middle->Position(); }},
      {"a new watch below", [&] { side->Watch(); }},
  };
  float x = 0;
  for (const Between& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts the round with no moved transforms pending and both flags down, so that what is
    // checked below comes from this round's two moves.
    eng::Transform::TakeWatchedMoved(moved);
    leaf->SetHasChanged(false);
    side->SetHasChanged(false);
    // x grows by 2 a round: the first round moves the root to 1 and then 2, the last to 9 and then
    // 10. The values never repeat, so a stale position can't pass for a current one.
    root->SetPosition({++x, 0, 0});
    c.apply();
    root->SetPosition({++x, 0, 0});
    EXPECT_TRUE(leaf->HasChanged());
    EXPECT_TRUE(side->HasChanged());
    eng::Transform::TakeWatchedMoved(moved);
    // Two moves of the root still list the leaf once. The vector is reused, so this also relies on
    // a take replacing its earlier contents, as in the case that already took the list in between.
    EXPECT_EQ(std::count(moved.begin(), moved.end(), leaf), 1);
    // Side is watched only from the last case on, so only there must it be listed. The text has to
    // match that case's name, or this check is skipped.
    if (std::string_view(c.what) == "a new watch below") {
      EXPECT_EQ(std::count(moved.begin(), moved.end(), side), 1);
    }
    // This read also brings the leaf up to date before the next round.
    EXPECT_EQ(leaf->Position(), Vector3(x, 0, 1));
  }
}

// The physics world takes the moved list in this order, so it must follow the hierarchy (parent
// first, children in order) however the watches came, and a subtree marked earlier keeps its place.
TEST_F(TransformTest, TheMovedListFollowsTheHierarchy) {
  auto* root = eng::GameObject::Create("Root")->GetTransform();
  auto* a = eng::GameObject::Create("A", root)->GetTransform();
  auto* a1 = eng::GameObject::Create("A1", a)->GetTransform();
  auto* a2 = eng::GameObject::Create("A2", a)->GetTransform();
  auto* b = eng::GameObject::Create("B", root)->GetTransform();
  auto* b1 = eng::GameObject::Create("B1", b)->GetTransform();
  auto* b11 = eng::GameObject::Create("B11", b1)->GetTransform();
  // The watches are set in a scrambled order on purpose, so a list kept in watch order would fail.
  for (eng::Transform* t : {b11, a2, root, b, a1, b1, a})
    t->Watch();
  std::vector<eng::Transform*> moved;
  // Drops whatever creation and watching put on the list, leaving only the root's move for the
  // next take.
  eng::Transform::TakeWatchedMoved(moved);
  root->SetPosition({1, 0, 0});
  eng::Transform::TakeWatchedMoved(moved);
  EXPECT_EQ(moved, (std::vector<eng::Transform*>{root, a, a1, a2, b, b1, b11}));

  // Marks b1 and b11 first. The root's move then lists root, a, a1, a2 and b, and stops at b1,
  // which is already marked, so the earlier pair stays in front. Nothing was read since the last
  // take, so this also needs the take to have removed the old marks.
  b1->SetLocalPosition({0, 1, 0});
  root->SetPosition({2, 0, 0});
  eng::Transform::TakeWatchedMoved(moved);
  EXPECT_EQ(moved, (std::vector<eng::Transform*>{b1, b11, root, a, a1, a2, b}));
  // The later root move must still count for b11, although it was listed before the root: (2, 0,
  // 0) plus (0, 1, 0).
  EXPECT_EQ(b11->Position(), Vector3(2, 1, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
  auto* parent = eng::GameObject::Create("P")->GetTransform();
  parent->SetPosition(Vector3(0, 5, 0));
  parent->SetRotation(Quaternion::Euler(0, 0, 90));
  auto* a = eng::GameObject::Create("A")->GetTransform();
  a->SetPosition(Vector3(1, 2, 3));
  a->SetParent(parent, true);
  ExpectNear(a->Position(), Vector3(1, 2, 3));
  auto* b = eng::GameObject::Create("B")->GetTransform();
  b->SetPosition(Vector3(1, 0, 0));
  // With false the local (1, 0, 0) stays as it is and the world place moves: the roll of 90 turns
  // it to (0, 1, 0), and the parent's height of 5 makes it (0, 6, 0).
  b->SetParent(parent, false);
  ExpectNear(b->LocalPosition(), Vector3(1, 0, 0));
  ExpectNear(b->Position(), Vector3(0, 6, 0));
}

TEST_F(TransformTest, EulerAnglesAreReportedFrom0To360) {
  auto* t = eng::GameObject::Create("A")->GetTransform();
  t->SetEulerAngles(Vector3(-30, -90, 0));
  ExpectNear(t->EulerAngles(), Vector3(330, 270, 0));
  // A turn about the world's y axis changes only the yaw: 270 + 100 = 370, reported as 10, with
  // the pitch still 330.
  t->Rotate(Vector3(0, 100, 0), eng::Space::World);
  ExpectNear(t->EulerAngles(), Vector3(330, 10, 0));
}

TEST_F(TransformTest, FindByPathChildrenAndSiblingOrder) {
  auto* root = eng::GameObject::Create("Root")->GetTransform();
  auto* cam = eng::GameObject::Create("Cam", root)->GetTransform();
  auto* extra = eng::GameObject::Create("Extra", cam)->GetTransform();
  auto* offset = eng::GameObject::Create("Offset", extra)->GetTransform();
  auto* other = eng::GameObject::Create("Other", root)->GetTransform();
  // A path given to a transform starts at its children, while GameObject::Find below starts with
  // the root object's own name. A missing step or a child index past the end gives null.
  EXPECT_EQ(root->Find("Cam/Extra/Offset"), offset);
  EXPECT_EQ(root->Find("Cam/Missing"), nullptr);
  EXPECT_EQ(root->GetChild(1), other);
  EXPECT_EQ(root->GetChild(2), nullptr);
  other->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), other);
  EXPECT_EQ(cam->GetSiblingIndex(), 1);
  EXPECT_EQ(eng::GameObject::Find("Root/Cam/Extra"), extra->GetGameObject());
}

TEST_F(TransformTest, RefusesCyclesAndChangesDuringTraversal) {
  auto* a = eng::GameObject::Create("A")->GetTransform();
  auto* b = eng::GameObject::Create("B", a)->GetTransform();
  // Parenting a under its own child would close a loop, so the call logs an error and leaves a
  // without a parent.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_TRUE(log.Contains("own descendant", eng::LogLevel::Error));
  auto* c = eng::GameObject::Create("C")->GetTransform();
  // Reparenting from inside the callback would alter the child lists while they are being walked,
  // so it is refused for both a and b.
  a->ForEachInHierarchy([c](eng::Transform& t) { c->SetParent(&t); });
  EXPECT_EQ(c->Parent(), nullptr);
  EXPECT_TRUE(log.Contains("being traversed", eng::LogLevel::Error));
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDeactivates) {
  auto* off = eng::GameObject::Create("Off");
  off->SetActive(false);
  auto* g = eng::GameObject::Create("G");
  g->GetTransform()->SetParent(off->GetTransform());
  // The object's own setting is kept; only the effective state follows the inactive parent.
  EXPECT_TRUE(g->ActiveSelf());
  EXPECT_FALSE(g->ActiveInHierarchy());
}

TEST_F(TransformTest, LookAtAndRotateAround) {
  auto* t = eng::GameObject::Create("A")->GetTransform();
  // Straight down is parallel to the usual up direction, which then gives no sideways axis, yet
  // forward must still come out right.
  t->LookAt(Vector3(0, -10, 0));
  ExpectNear(t->Forward(), Vector3(0, -1, 0));
  t->SetPosition(Vector3(1, 0, 0));
  t->SetRotation(Quaternion::identity());
  t->RotateAround(Vector3::zero(), Vector3::up(), 90);
  ExpectNear(t->Position(), Vector3(0, 0, -1));
}

}  // namespace
