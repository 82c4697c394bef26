#include "input/TouchThrough.h"

namespace eng {

ENG_REGISTER(TouchThrough)

}  // namespace eng
