#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// The values an enumeration may hold that EnumReflection looks at. Enumerations with members
// outside it (ids in the thousands) specialise it.
template <class E>
struct EnumRange {
  static constexpr int kMin = -16;
  static constexpr int kMax = 256;  // one past the last value looked at
};

// Names and members of an enumeration, read from the compiler's own spelling of each value, so no
// enumeration needs a hand-kept table.
class EnumReflection {
 public:
  // The member's name ("Red"); empty for a value that names no member.
  template <class E>
  static std::string_view Name(E value) {
    const int v = static_cast<int>(value);
    if (v < EnumRange<E>::kMin || v >= EnumRange<E>::kMax) return {};
    return Names<E>()[static_cast<size_t>(v - EnumRange<E>::kMin)];
  }

  // The member's name, or the value in decimal for one that names no member (for log lines).
  template <class E>
  static std::string NameOrNumber(E value) {
    const std::string_view name = Name(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
  }

  // Every named member in value order.
  template <class E>
  static const std::vector<E>& Members() {
    static const std::vector<E> members = [] {
      std::vector<E> found;
      const auto& names = Names<E>();
      for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty())
          found.push_back(static_cast<E>(static_cast<int>(i) + EnumRange<E>::kMin));
      }
      return found;
    }();
    return members;
  }

 private:
  template <auto V>
  static constexpr std::string_view NameOf() {
    // "... [with auto V = Paint::Red; ...]" (GCC) or "[V = Paint::Red]" (Clang); a value with
    // no member is spelled as a cast, "(Paint)5".
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr size_t start = f.find("V = ") + 4;
    constexpr size_t end = f.find_first_of(";]", start);
    constexpr std::string_view spelled = f.substr(start, end - start);
    if (spelled.empty() || spelled[0] == '(' || spelled[0] == '-' ||
        (spelled[0] >= '0' && spelled[0] <= '9'))
      return {};
    const size_t colon = spelled.rfind("::");
    return colon == std::string_view::npos ? spelled : spelled.substr(colon + 2);
  }

  template <class E, int... I>
  static constexpr auto NamesOf(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{
        NameOf<static_cast<E>(I + EnumRange<E>::kMin)>()...};
  }

  template <class E>
  static const auto& Names() {
    static_assert(std::is_enum_v<E>, "EnumReflection works on enumerations");
    static constexpr auto names =
        NamesOf<E>(std::make_integer_sequence<int, EnumRange<E>::kMax - EnumRange<E>::kMin>());
    return names;
  }
};

}  // namespace eng
