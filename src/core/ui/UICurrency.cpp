/*
 * Shows one currency from two sources: the save, which this code only reads, and _count, a local
 * copy. GetAmount resets the copy from the save, while Add moves only the copy, so a reward can be
 * counted up on screen in steps. Both paths write through UpdateValueTo.
 */
#include "core/ui/UICurrency.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "core/Var.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tween/Tweens.h"
#include "ui/Image.h"

ENG_REGISTER(UICurrency)

using namespace eng;

namespace {

// A whole decimal number, white space around it allowed; 0 for anything else.
int ShownNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return 0;
  // For " 42 " first is 1 and the last digit is at 2, so 2 - 1 + 1 keeps two characters.
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // from_chars accepts a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Parsing must use up the text: "12a" stops early and gives 0, as does a number too large for
  // int.
  return error == std::errc() && end == text.data() + text.size() ? n : 0;
}

int SavedAmount(UICurrencies::Types currency) {
  if (!Var::save) return 0;
  switch (currency) {
    case UICurrencies::Types::Cash:
      return Var::save->cash;
    case UICurrencies::Types::Keys:
      return Var::save->keys;
    case UICurrencies::Types::Gems:
      return Var::save->gems;
    case UICurrencies::Types::Phone:
      return Var::save->phones;
  }
  return 0;
}

}  // namespace

void UICurrency::OnEnable() {
  UpdateCurrency(0, 0.2f);
}

void UICurrency::Activate(bool active) {
  // Nothing clears this flag. After one showing, Activate(false) on a phone counter with 3 phones
  // saved still ends in SetActive(true).
  if (active) _wasActive = true;
  GetGameObject()->SetActive(active || KeepShowing());
}

bool UICurrency::KeepShowing() const {
  return _wasActive && currency == UICurrencies::Types::Phone && Var::save && Var::save->phones > 0;
}

int UICurrency::GetAmount() {
  _count = SavedAmount(currency);
  return _count;
}

void UICurrency::UpdateCurrency(float time, float delay) {
  // A running count-up would go on writing older numbers over the saved amount.
  _increaseTween.Kill();
  if (time <= 0) {
    UpdateValueTo(GetAmount());
    return;
  }
  const float shown = static_cast<float>(ShownNumber(value ? value->GetText() : std::string()));
  // _count takes the final amount here, before the displayed number has caught up.
  const float saved = static_cast<float>(GetAmount());
  // Rounding down means that from 10 to 20 a value of 14.7 is written as 14.
  _increaseTween =
      Tweens::To([shown] { return shown; },
                 [this](float v) { UpdateValueTo(static_cast<int>(std::floor(v))); }, saved, time)
          .SetDelay(delay)
          .SetTarget(this);
}

void UICurrency::UpdateValueTo(int n) {
  Text* text = value.Get();
  // Whether the number's own object is active selects the display: text if so, icon tint if not.
  if (text != nullptr && text->GetGameObject()->ActiveSelf()) {
    text->SetText(std::to_string(n));
    return;
  }
  Image* image = icon ? icon->GetComponent<Image>() : nullptr;
  if (image != nullptr) image->SetColor(n > 0 ? Color::white() : Color::black());
}

void UICurrency::Add(int amount) {
  _count += amount;
  UpdateValueTo(_count);
}

Vector3 UICurrency::GetReferencePos() const {
  // Falls back from the landing point to the number, then to the counter itself.
  if (reference) return reference->GetTransform()->Position();
  if (value) return value->GetTransform()->Position();
  return GetTransform()->Position();
}
