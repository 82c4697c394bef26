/*
 * Aims the object at the camera before rendering; Start resets _up, so SetReference must come
 * after it to last.
 */
#include "core/util/Billboard.h"

#include "camera/Camera.h"
#include "engine/Transform.h"

ENG_REGISTER(Billboard)

using namespace eng;

void Billboard::Start() {
  if (!cam) cam = Camera::Main();
  _up = Vector3::up();
}

void Billboard::OnBeforeRender() {
  if (const Camera* camera = cam.Get())
    GetTransform()->LookAt(camera->GetTransform()->Position(), _up);
}
