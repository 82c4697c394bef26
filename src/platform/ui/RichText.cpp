#include "ui/RichText.h"

namespace eng {

ENG_REGISTER(RichText)

}  // namespace eng
