#include "ui/UIRaycaster.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "math/Matrix4x4.h"
#include "math/Quaternion.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace eng {
namespace {

// Drawing order of a hit; greater is on top.
struct Order {
  int overlay = 0;
  float depth = 0;
  int sortingOrder = 0;
  int canvas = 0;
  int draw = 0;
  bool operator<(const Order& o) const {
    return std::tie(overlay, depth, sortingOrder, canvas, draw) <
           std::tie(o.overlay, o.depth, o.sortingOrder, o.canvas, o.draw);
  }
};

struct Hit {
  Graphic* graphic;
  Order order;
};

// Where an object's local space lies in world space: its origin and its scaled local axes. The
// walk composes these from parent to child, which costs far less than full matrices, and most
// interface elements are not rotated.
struct Placement {
  Vector3 origin;
  Vector3 x = Vector3::right();
  Vector3 y = Vector3::up();
  Vector3 z = Vector3::forward();

  static Placement Of(const Matrix4x4& m) {
    return {m.GetPosition(), Vector3(m.m00, m.m10, m.m20), Vector3(m.m01, m.m11, m.m21),
            Vector3(m.m02, m.m12, m.m22)};
  }

  Vector3 Apply(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }

  Placement Child(const Transform& t) const {
    const Vector3 s = t.LocalScale();
    const Quaternion q = t.LocalRotation();
    Placement child;
    child.origin = origin + Apply(t.LocalPosition());
    if (q == Quaternion::identity()) {
      child.x = x * s.x;
      child.y = y * s.y;
      child.z = z * s.z;
    } else {
      const Quaternion r = q.Normalized();
      child.x = Apply(r * Vector3::right()) * s.x;
      child.y = Apply(r * Vector3::up()) * s.y;
      child.z = Apply(r * Vector3::forward()) * s.z;
    }
    return child;
  }
};

// One walk over one root canvas; `Sink` receives each hit.
template <class Sink>
class Walk {
 public:
  Walk(const Canvas& root, int canvasIndex, const Ray& ray, bool bothWays, Sink& sink)
      : root_(root), ray_(ray), bothWays_(bothWays), sink_(sink) {
    const ICanvasCamera* camera = root.ActiveCamera();
    mask_ = camera == nullptr ? ~0u : camera->LayerMask();
    order_.overlay = camera == nullptr ? 1 : 0;
    order_.depth = camera == nullptr ? 0 : camera->DrawDepth();
    order_.canvas = canvasIndex;
  }

  void Run() { Visit(*root_.GetGameObject(), nullptr, true, root_.SortingOrder()); }

 private:
  // An object on the path of the walk. Few objects hold a graphic the ray must be tested
  // against, so placements and rectangles are worked out only for those and their parents, each
  // once, from the same parent-to-child steps.
  struct Node {
    const Node* parent;
    const Transform* transform;
    const RectTransform* rect;
    mutable bool placed = false;
    mutable bool measured = false;
    mutable Placement world{};
    mutable Rect r{};
  };

  const Placement& WorldOf(const Node& n) {
    if (!n.placed) {
      n.world = (n.parent != nullptr ? WorldOf(*n.parent) : RootParentWorld()).Child(*n.transform);
      n.placed = true;
    }
    return n.world;
  }

  const Rect& RectOf(const Node& n) {
    if (!n.measured) {
      // An element whose parent has no RectTransform measures against a zero rectangle.
      const Rect parentRect = n.parent != nullptr ? RectOf(*n.parent) : Rect();
      n.r = n.rect == nullptr ? Rect() : n.rect->RectIn(parentRect);
      n.measured = true;
    }
    return n.r;
  }

  const Placement& RootParentWorld() {
    if (!rootParentPlaced_) {
      const Transform* parent = root_.GetTransform()->Parent();
      if (parent != nullptr) rootParentWorld_ = Placement::Of(parent->LocalToWorldMatrix());
      rootParentPlaced_ = true;
    }
    return rootParentWorld_;
  }

  void Visit(const GameObject& object, const Node* parent, bool blocks, int sortingOrder) {
    if (object.IsDestroyPending()) return;
    const Transform& t = *object.GetTransform();
    Node node{parent, &t, nullptr};
    // One look over the components (they come in any order): the settings of this object, and
    // its graphics, kept on a stack shared by the walk.
    const size_t firstGraphic = graphics_.size();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
      Component* c = object.ComponentAt(i);
      const TypeInfo& type = c->CachedType();
      if (&type == rectType_) {
        node.rect = static_cast<const RectTransform*>(c);
      } else if (&type == groupType_) {
        const auto* group = static_cast<const CanvasGroup*>(c);
        if (!group->Enabled()) continue;
        blocks = group->BlocksRaycasts() && (blocks || group->IgnoreParentGroups());
      } else if (&type == canvasType_ && c != &root_) {
        const auto* nested = static_cast<const Canvas*>(c);
        if (!nested->Enabled()) {
          graphics_.resize(firstGraphic);
          return;
        }
        if (nested->OverrideSorting()) sortingOrder = nested->SortingOrder();
      } else if (type.DerivesFrom(*graphicType_)) {
        graphics_.push_back(static_cast<Graphic*>(c));
      }
    }
    if (graphics_.size() > firstGraphic && node.rect != nullptr && blocks &&
        (mask_ >> object.Layer() & 1u) != 0) {
      // Most graphics are no targets: the ray meets the rectangle only for the first that is.
      int inside = -1;
      for (size_t i = firstGraphic; i < graphics_.size(); ++i) {
        Graphic* g = graphics_[i];
        if (!g->Enabled() || !g->RaycastTarget() || g->IsDestroyPending()) continue;
        ++order_.draw;
        if (inside < 0) {
          const Placement& world = WorldOf(node);
          Vector2 local;
          inside = RectTransform::RayToLocalPoint(world.origin, world.x, world.y, ray_, bothWays_,
                                                  local) &&
                   RectOf(node).Contains(local);
        }
        if (inside == 0) continue;
        Order o = order_;
        o.sortingOrder = sortingOrder;
        sink_(Hit{g, o});
      }
    }
    graphics_.resize(firstGraphic);
    for (const Transform* child : t.Children()) {
      const GameObject& g = *child->GetGameObject();
      if (g.ActiveSelf()) Visit(g, &node, blocks, sortingOrder);
    }
  }

  const Canvas& root_;
  const Ray& ray_;
  const bool bothWays_;
  Sink& sink_;
  uint32_t mask_;
  Order order_;
  bool rootParentPlaced_ = false;
  Placement rootParentWorld_;
  const TypeInfo* rectType_ = &TypeOf<RectTransform>();
  const TypeInfo* groupType_ = &TypeOf<CanvasGroup>();
  const TypeInfo* canvasType_ = &TypeOf<Canvas>();
  const TypeInfo* graphicType_ = &TypeOf<Graphic>();
  std::vector<Graphic*>& graphics_ = GraphicStack();

  // Its storage outlives one walk, so a walk allocates nothing once it has grown.
  static std::vector<Graphic*>& GraphicStack() {
    static std::vector<Graphic*> stack;
    stack.clear();
    return stack;
  }
};

template <class Sink>
void WalkAll(const Vector2& screenPoint, Sink& sink) {
  const std::vector<Canvas*>& canvases = Canvas::EnabledCanvases();
  for (size_t i = 0; i < canvases.size(); ++i) {
    const Canvas& canvas = *canvases[i];
    if (!canvas.IsRootCanvas()) continue;
    Ray ray;
    bool bothWays = false;
    if (!canvas.ScreenRay(screenPoint, ray, bothWays)) continue;
    Walk<Sink>(canvas, static_cast<int>(i), ray, bothWays, sink).Run();
  }
}

}  // namespace

void UIRaycaster::RaycastAll(const Vector2& screenPoint, std::vector<Graphic*>& hits) {
  // Kept between calls so a hit test allocates nothing once it has grown.
  static std::vector<Hit> found;
  found.clear();
  auto collect = [&](const Hit& h) { found.push_back(h); };
  WalkAll(screenPoint, collect);
  std::stable_sort(found.begin(), found.end(),
                   [](const Hit& a, const Hit& b) { return b.order < a.order; });
  hits.clear();
  for (const Hit& h : found)
    hits.push_back(h.graphic);
}

Graphic* UIRaycaster::Raycast(const Vector2& screenPoint) {
  Hit best{nullptr, {}};
  auto keep = [&](const Hit& h) {
    if (best.graphic == nullptr || best.order < h.order) best = h;
  };
  WalkAll(screenPoint, keep);
  return best.graphic;
}

}  // namespace eng
