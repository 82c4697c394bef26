#include "physics/Broadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <xmmintrin.h>

namespace eng {
namespace {

// A stage's proxies are a list linked both ways through links[0] (towards the head) and
// links[1]; new ones come at the head, as Bullet's own code puts them, since the order decides
// the order the proxies settle in the tree of resting objects.
void Unlink(btDbvtProxy& proxy, btDbvtProxy*& head) {
  if (proxy.links[0] != nullptr) {
    proxy.links[0]->links[1] = proxy.links[1];
  } else {
    head = proxy.links[1];
  }
  if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];
}

// Bullet's test of two boxes, read as a mask of the lanes where they are apart.
bool Meets(const btDbvtVolume& a, const btDbvtVolume& b) {
  const __m128 apart =
      _mm_or_ps(_mm_cmplt_ps(_mm_loadu_ps(b.Maxs().m_floats), _mm_loadu_ps(a.Mins().m_floats)),
                _mm_cmplt_ps(_mm_loadu_ps(a.Maxs().m_floats), _mm_loadu_ps(b.Mins().m_floats)));
  return (_mm_movemask_ps(apart) & 7) == 0;
}

void LinkAtHead(btDbvtProxy& proxy, btDbvtProxy*& head) {
  proxy.links[0] = nullptr;
  proxy.links[1] = head;
  if (head != nullptr) head->links[0] = &proxy;
  head = &proxy;
}

}  // namespace

void Broadphase::setAabb(btBroadphaseProxy* base, const btVector3& aabbMin,
                         const btVector3& aabbMax, btDispatcher*) {
  auto& proxy = *static_cast<btDbvtProxy*>(base);
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool moved = false;
  if (proxy.stage == STAGECOUNT) {
    // It rested among the fixed ones, and moves again.
    m_sets[FIXED_SET].remove(proxy.leaf);
    proxy.leaf = m_sets[DYNAMIC_SET].insert(box, &proxy);
    moved = true;
  } else if (!proxy.leaf->volume.Contain(box)) {
    // A jump clear of the old box gets a tight one, as in Bullet.
    if (Intersect(proxy.leaf->volume, box)) {
      const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
      const btScalar margin = object->isStaticOrKinematicObject() ? placedMargin_ : gDbvtMargin;
      box.Expand(btVector3(margin, margin, margin));
    }
    m_sets[DYNAMIC_SET].update(proxy.leaf, box);
    moved = true;
  }
  Unlink(proxy, m_stageRoots[proxy.stage]);
  proxy.m_aabbMin = aabbMin;
  proxy.m_aabbMax = aabbMax;
  proxy.stage = m_stageCurrent;
  LinkAtHead(proxy, m_stageRoots[m_stageCurrent]);
  if (!moved) return;
  m_needcleanup = true;
  if (m_deferedcollide) return;
  FindPairs(m_sets[FIXED_SET], proxy);
  FindPairs(m_sets[DYNAMIC_SET], proxy);
}

void Broadphase::FindPairs(const btDbvt& tree, btDbvtProxy& proxy) {
  const btDbvtNode* node = tree.m_root;
  if (node == nullptr || !Meets(node->volume, proxy.leaf->volume)) return;
  const btDbvtVolume& box = proxy.leaf->volume;
  // The children are tested before they are kept, and the second one is walked at once: the
  // leaves come in the order of a plain stack that pushes both children and pops the second.
  size_t kept = 0;
  for (;;) {
    if (node->isinternal()) {
      const btDbvtNode* first = node->childs[0];
      const btDbvtNode* second = node->childs[1];
      const bool meetsFirst = first != proxy.leaf && Meets(first->volume, box);
      const bool meetsSecond = second != proxy.leaf && Meets(second->volume, box);
      if (meetsFirst) {
        if (kept == stack_.size()) stack_.resize(stack_.size() * 2 + 16);
        stack_[kept++] = first;
      }
      if (meetsSecond) {
        node = second;
        continue;
      }
    } else if (node != proxy.leaf) {
      m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(node->data), &proxy);
      // Bullet's clean-up checks at least as many pairs the next step as were offered.
      ++m_newpairs;
    }
    if (kept == 0) return;
    node = stack_[--kept];
  }
}

}  // namespace eng
