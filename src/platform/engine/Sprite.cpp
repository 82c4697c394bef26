#include "engine/Sprite.h"

namespace eng {

ENG_REGISTER(Sprite)

}  // namespace eng
