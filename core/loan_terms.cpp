#include "core/loan_terms.h"

#include <cstdint>

#include "numbers/number_format.h"

namespace dwellwise {

std::string YearsText(int position) {
    return FormatInteger(position);
}

std::string AprText(int position) {
    // An eighth is exact in binary, so the plain text is exact too.
    return FormatPlain(position / 8.0);
}

std::string TermCaption(int years) {
    return YearsText(years) + (years == 1 ? " year" : " years");
}

std::string AprCaption(int aprEighths) {
    return AprText(aprEighths) + "%";
}

}  // namespace dwellwise
