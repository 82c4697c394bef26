#pragma once

#include "ui/TextGraphic.h"

namespace eng {

// Text of the text-rendering library (floating world texts, chest-room labels, shop amounts);
// other interface texts are the engine's Text. Kept apart so each finds only its own kind.
class RichText : public TextGraphic {
  ENG_OBJECT(RichText, TextGraphic)
};

}  // namespace eng
