#pragma once

#include "ui/TextGraphic.h"

namespace eng {

// The engine's own interface text.
class Text : public TextGraphic {
  ENG_OBJECT(Text, TextGraphic)
};

}  // namespace eng
