#pragma once

#include <string>
#include <vector>

#include "engine/JsonFwd.h"

namespace eng {

class GameObject;
class Object;
class ReadContext;
class Scene;
class Template;
class Transform;

// Builds objects from content JSON and writes them back.
//
// An object:   {"name": "Spot", "active": true, "layer": "Enemy", "tag": "Untagged",
//               "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees, local; or a
//               quaternion [x, y, z, w]), "scale": [x, y, z],
//               "components": [{"type": "EnemySpot", "enabled": true, ...fields}],
//               "children": [ ...objects... ]}
// A nested template: {"template": "Props/Crate", any of name/active/layer/tag/position/rotation/
//               scale for its root, "components" and "children" added to its root, and
//               "overrides": [{"path": "Lid", "active": false},
//                             {"path": "Lid", "component": "Hinge", "fields": {"angle": 30}}]}
//               ("path" "" is the template's root; "component" picks the first of that type).
// A scene:     {"objects": [ ...objects... ]}
// A data asset: {"type": "AccessoriesData", ...fields}
// A component, data asset or polymorphic element whose type has a field of its own called "type"
// names its type under "$type" instead: {"$type": "UIPanel", "type": 3}.
// References to objects of the same file are {"ref": "Path/From/Root"}: in a template the path
// starts below its root ("" is the root itself); in a scene it starts with a root object's name.
// A path part "#2" means the child at index 2. References to other resources are their paths.
class ContentLoader {
 public:
  // Builds a template under `parent` (or as a root of the active scene) and runs the lifecycle
  // calls. With worldPositionStays the template's placement is taken as world placement.
  static GameObject* Instantiate(const Template& t, Transform* parent, bool worldPositionStays);
  // Copies a live object and everything under it; references inside the copy point into the copy,
  // references outside it keep their targets.
  static GameObject* Clone(GameObject* original, Transform* parent, bool worldPositionStays);
  // Creates a scene's objects from its content file.
  static bool LoadScene(const std::string& path, Scene* scene);

  // Reads one content file strictly and builds what it describes without any lifecycle call,
  // then throws it away: the problems found, each naming the file and the path. Project.json and
  // data assets are read; templates and scenes are built and linked.
  static std::vector<std::string> Check(const std::string& path);

  // The content form of a live object and everything under it, as tools write content: only what
  // differs from a new object and from default-constructed components. References to objects
  // outside it are written as null.
  static Json Save(GameObject* root);
};

}  // namespace eng
