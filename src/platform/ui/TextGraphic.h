#pragma once

#include <string>

#include "ui/Graphic.h"

namespace eng {

// What both text components share: the string, coloured by the Graphic's colour, at a font size.
class TextGraphic : public Graphic {
  ENG_OBJECT(TextGraphic, Graphic)

 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }

  static void Reflect(TypeBuilder<TextGraphic>& t) {
    t.Field("text", &TextGraphic::text_).Field("fontSize", &TextGraphic::fontSize_);
  }

 protected:
  TextGraphic() = default;

 private:
  std::string text_;
  float fontSize_ = 14;
};

}  // namespace eng
