#include "ui/Text.h"

namespace eng {

ENG_REGISTER(Text)

}  // namespace eng
