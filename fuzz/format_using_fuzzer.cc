// FormatUsing over every mask the program uses, with any value, NaN and
// infinities included: the literal text is copied, each field is either its
// width of blanks, sign, digits and point, or the whole "%" overflow form, and
// a field that fits shows the value rounded to its places.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/masks.h"

namespace {

// Every mask in the program's sources (grep for '#' in string literals).
constexpr std::array<std::string_view, 57> kMasks = {
    "       C1=###.#µF                   L2=##.##mH",
    "   le calcul du filtrage demeure dans ce cas égale à ####.# Ohms",
    "   le calcul du filtrage est alors égale à ####.## Ohms",
    " ## Hz",
    " ####",
    " soit un diamètre de: ###.# cm",
    "## Hz",
    "## g",
    "### Hz",
    "#####",
    "####.#",
    "###.#       ##.##",
    "###.#",
    "##.# Ohms",
    "##.# cm",
    "##.#",
    "##.##       ###.#",
    "##.##",
    "(Event bafflé d'un seul coté) volume de l'enceinte: ####.# L",
    "(Event non bafflé) volume de l'enceinte: ####.# L",
    "C1=###.#µF",
    "C2=###.#µF   L3=##.##mH",
    "C3=###.#µF",
    "C4=###.#µF",
    "Coeff. surtension mécanique                         Qm = ##.##",
    "Coeff. surtension totale                           Qts = ##.##",
    "Coeff. surtension électrique                        Qe = ##.##",
    "Face avant et face arrière         ###.# X ###.#",
    "Face supérieure et face inférieure ###.# X ###.#",
    "Faces latérales                    ###.# X ###.#",
    "Facteur de force du HP                              BL = ##.## N/A",
    "Fréq. résonance enceinte évent bafflé d'un côté  : #### Hz",
    "Fréq. résonance enceinte évent non bafflé        : #### Hz",
    "Fréquence de résonance du HP                        Fr = ### Hz",
    "Hauteur extérieure possible      minimale : ###.# cm   maximale : ###.# cm",
    "Impédance moyenne pour lecture graphique de f1 et f2 :          ##.# Ohms",
    "L11=##.##mH  L12=##.##mH     C21=##.##µF  C22=###.#µF",
    "L1=##.##mH",
    "L2=##.##mH   C2=###.#µF",
    "L2=##.##mH   C3=###.#µF",
    "L4=##.##mH",
    "Longueur   de   l'évent     non   bafflé   L= ###.# cm",
    "Longueur de l'évent bafflé des deux côtés L2= ###.# cm",
    "Masse mobile de l'équipage                         Mms = #.### kg",
    "Mettre en série sur le médium C=###.# µF  et L=##.## mH",
    "Profondeur intérieure correspondante        ###.# cm              ###.# cm",
    "Rd en dérivation sur le HP   Rd= ####.## Ohms",
    "Rs en série sur  (HP//Rd)    Rs= ####.## Ohms",
    "Résistance à mettre en série avec le HP :   R= ####.## Ohms",
    "Section de l'évent bafflé d'un seul coté: ###.# cm²",
    "Section de l'évent non bafflé: ###.# cm²",
    "Surface active de la membrane HP                   Shp = #.#### m²",
    "Valeur de C : ####.## µF ",
    "Valeur de R :  ###.## ohm ",
    "Vb optimal théorique (20VasQts3.3) : #### L",
    "Vol. d'air équivalent à l'élasticité susp. du HP   Vas = ###.# L",
    "un volume supérieur ou égal à ### L",
};

// Positions and widths count bytes of the mask, not characters. In "L1=##.##mH" the field has
// start 3, end 8 (one past its last mark), ip 2 and fp 2.
struct Field {
  std::size_t start, end;  // in the mask
  std::size_t ip, fp;
  bool point;
};

std::vector<Field> FieldsOf(std::string_view mask) {
  std::vector<Field> fields;
  for (std::size_t i = 0; i < mask.size();) {
    // A point opens a field only when a '#' follows it, so the point in "(20VasQts3.3)" stays
    // literal text. The size test comes first because it guards the read of the next byte.
    const bool starts =
        mask[i] == '#' || (mask[i] == '.' && i + 1 < mask.size() && mask[i + 1] == '#');
    if (!starts) {
      ++i;
      continue;
    }
    Field f{i, i, 0, 0, false};
    while (i < mask.size() && mask[i] == '#') ++i, ++f.ip;
    // A point not followed by '#' is left out of the field and is later compared as literal text.
    if (i + 1 < mask.size() && mask[i] == '.' && mask[i + 1] == '#') {
      f.point = true;
      for (++i; i < mask.size() && mask[i] == '#'; ++i) ++f.fp;
    }
    f.end = i;
    fields.push_back(f);
  }
  return fields;
}

// The 17 significant digits are enough to get the same double back from the message. Aborting is
// what makes the fuzzer record the input, and callers rely on this never returning.
[[noreturn]] void Fail(const char* what, std::string_view mask, double value,
                       const std::string& text) {
  std::fprintf(stderr, "FormatUsing: %s; mask \"%.*s\", value %.17g, text \"%s\"\n", what,
               static_cast<int>(mask.size()), mask.data(), value, text.c_str());
  std::abort();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of "%" and a plain number form with its trailing blank at `at`.
std::size_t OverflowLength(const std::string& s, std::size_t at) {
  std::size_t i = at + 1;
  if (i < s.size() && s[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    std::size_t fraction = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++fraction;
    // A point must have a digit after it, but none is required before it: "%.5 " is accepted and
    // "%5. " is not.
    if (fraction == 0) return 0;
    digits += fraction;
  }
  if (digits == 0) return 0;
  if (i < s.size() && s[i] == 'E') {
    // An exponent is a sign and exactly three digits, as in "1E+100". The length test comes first
    // so that the reads up to i + 4 stay inside the text.
    if (i + 4 >= s.size() || (s[i + 1] != '+' && s[i + 1] != '-') || !IsDigit(s[i + 2]) ||
        !IsDigit(s[i + 3]) || !IsDigit(s[i + 4])) {
      return 0;
    }
    i += 5;
  }
  if (i >= s.size() || s[i] != ' ') return 0;
  return i + 1 - at;
}

// Checks one field at `at` and moves `at` past it, so that the caller can go on with the literal
// text behind it. The overflow form is checked for its shape only; a field that fits is also
// compared with the value.
void CheckField(const std::string& text, std::size_t& at, const Field& f, std::string_view mask,
                double value) {
  if (at < text.size() && text[at] == '%') {
    const std::size_t length = OverflowLength(text, at);
    if (length == 0) Fail("a broken overflow form", mask, value, text);
    at += length;
    return;
  }
  const std::size_t width = f.ip + f.fp + (f.point ? 1 : 0);
  // Besides catching short output, this keeps `at` within the text, which the caller's next
  // compare needs: std::string::compare throws when its position is past the end.
  if (at + width > text.size()) Fail("a field cut short", mask, value, text);
  const std::string field = text.substr(at, width);
  at += width;
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  const bool negative = i < field.size() && field[i] == '-';
  if (negative) ++i;
  const std::size_t integerStart = i;
  while (i < f.ip && IsDigit(field[i])) ++i;
  // The digits must end exactly where the integer places end, and there must be at least one. For
  // "##.#", " 0.5" and "-0.5" pass, while "  .5" fails. A minus sign takes up one of the places.
  if (i != f.ip || i == integerStart) Fail("a field's integer part malformed", mask, value, text);
  if (field[integerStart] == '0' && i - integerStart > 1) {
    Fail("a leading zero", mask, value, text);
  }
  if (f.point) {
    if (field[i] != '.') Fail("the point misplaced", mask, value, text);
    for (++i; i < field.size(); ++i) {
      if (!IsDigit(field[i])) Fail("a fraction digit missing", mask, value, text);
    }
  }
  const double shown = std::strtod(field.c_str(), nullptr);
  // NaN has to be settled before the tolerance test, because a comparison with NaN is false and
  // any digits would pass there.
  if (std::isnan(value)) {
    if (shown != 0) Fail("NaN not shown as 0", mask, value, text);
    return;
  }
  // An infinity may appear only in the overflow form, which has returned above. The tolerance
  // below would be infinite too and would let any number through.
  if (std::isinf(value)) Fail("an infinity shown as a number", mask, value, text);
  // The value as shown, within half a unit of its last place (and the few
  // parts in 1e16 of the plain form's rounding).
  const double unit = std::pow(10.0, -static_cast<double>(f.fp));
  // With two places the unit is 0.01, so 12.345 may show as 12.34 or 12.35: a tie is accepted in
  // either direction.
  if (std::fabs(shown - value) > unit / 2 + std::fabs(value) * 1e-15 + 1e-300) {
    Fail("the field does not show the value", mask, value, text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view mask = kMasks[data[0] % kMasks.size()];
  const std::vector<Field> fields = FieldsOf(mask);
  ++data, --size;
  // Each value from 4 bytes as a float (a stored result) or, with the top
  // bit of a ninth byte, 8 bytes as a double (a value printed directly).
  std::vector<double> values;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    double value = 0;
    // The flag byte comes before its eight value bytes and is dropped. Without the flag, or with
    // fewer than nine bytes left, the same byte is the first of a float. With fewer than four left
    // the value stays 0, so short inputs still fill every field.
    if (size >= 9 && (data[0] & 0x80)) {
      std::memcpy(&value, data + 1, 8);
      data += 9, size -= 9;
    } else if (size >= 4) {
      float f;
      std::memcpy(&f, data, 4);
      value = f;
      data += 4, size -= 4;
    }
    values.push_back(value);
  }
  std::vector<std::string> pieces;
  // A braced list has its length fixed in the source, so each number of fields found in the masks
  // needs its own case. A new mask with three fields would end in the abort until a case is added.
  switch (values.size()) {
    case 1:
      pieces = kaldorex::console::FormatUsing(mask, {values[0]});
      break;
    case 2:
      pieces = kaldorex::console::FormatUsing(mask, {values[0], values[1]});
      break;
    case 4:
      pieces = kaldorex::console::FormatUsing(mask, {values[0], values[1], values[2], values[3]});
      break;
    default:
      std::abort();
  }
  if (pieces.size() != fields.size()) Fail("not one piece per value", mask, values[0], "");
  const std::string text = [&] {
    std::string all;
    for (const std::string& piece : pieces) all += piece;
    return all;
  }();
  for (const char* word : {"nan", "inf", "NAN", "INF", "e+", "e-"}) {
    // The mask is searched as well because its own words may hold one of these: "inférieure"
    // contains "inf". The overflow form writes its exponent with a capital E, so "e+" and "e-" do
    // not match it.
    if (text.find(word) != std::string::npos && std::string(mask).find(word) == std::string::npos) {
      Fail("a non-finite or printf text", mask, values[0], text);
    }
  }
  // Walk the mask: literal text copied, each field checked.
  std::size_t at = 0;
  // `from` follows the mask and `at` the text, and they drift apart after an overflow. In
  // "L1=##.##mH" a field shown as "%123.45 " takes `at` from 3 to 11 while `from` becomes 8.
  std::size_t from = 0;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const std::string_view literal = mask.substr(from, fields[k].start - from);
    if (text.compare(at, literal.size(), literal) != 0) {
      Fail("the literal text changed", mask, values[k], text);
    }
    at += literal.size();
    CheckField(text, at, fields[k], mask, values[k]);
    from = fields[k].end;
  }
  // Comparing through to the end of the text also catches anything added after the mask's last
  // byte.
  if (text.compare(at, std::string::npos, mask.substr(from)) != 0) {
    Fail("the trailing text changed", mask, values.back(), text);
  }
  return 0;
}
