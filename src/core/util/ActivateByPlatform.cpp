/*
 * Equal flag and platform activate the object; a mismatch deactivates it.
 */
#include "core/util/ActivateByPlatform.h"

#include "core/Var.h"
#include "engine/GameObject.h"

ENG_REGISTER(ActivateByPlatform);

void ActivateByPlatform::Start() {
  GetGameObject()->SetActive(android == Var::IsAndroid());
}
