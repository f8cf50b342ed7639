// What the fuzz targets share: a property check that stops the run with a
// readable message, a way to show the text that broke it, and the shapes of
// the texts the number formats write.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace dwellwise::fuzz {

/// The text with every byte outside printable ASCII written as \xNN, between
/// quotation marks, so that blanks, line ends and code page bytes show.
inline std::string Shown(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    out += '"';
    return out;
}

/// A double with every digit needed to tell it from its neighbours.
inline std::string Shown(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

/// Aborts with the property and the details (built only on failure) when
/// the property does not hold, so that libFuzzer saves the input.
template <typename Details>
void Require(bool holds, std::string_view property, Details&& details) {
    if (holds) {
        return;
    }
    const std::string text = details();
    std::fprintf(stderr, "\nPROPERTY VIOLATED: %.*s\n%s\n", static_cast<int>(property.size()),
                 property.data(), text.c_str());
    std::fflush(stderr);
    std::abort();
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool OnlyCharacters(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// An optional minus, "$" when asked for, an integer part without a leading
// zero with "," before every group of three digits (empty for 0), "." and
// two digits: "-$1,234.50", ".00".
inline bool IsMoneyText(std::string_view text, bool dollarSign) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    if (dollarSign) {
        if (text.empty() || text.front() != '$') {
            return false;
        }
        text.remove_prefix(1);
    }
    const std::size_t n = text.size();
    if (n < 3 || text[n - 3] != '.' || !IsDigit(text[n - 2]) || !IsDigit(text[n - 1])) {
        return false;
    }
    const std::string_view integer = text.substr(0, n - 3);
    if (integer.empty()) {
        return true;
    }
    if (integer.size() % 4 == 0 || integer.front() == '0') {
        return false;
    }
    for (std::size_t i = 0; i < integer.size(); ++i) {
        const bool commaPlace = (integer.size() - 1 - i) % 4 == 3;
        if (commaPlace ? integer[i] != ',' : !IsDigit(integer[i])) {
            return false;
        }
    }
    return true;
}

// An optional minus and digits without a leading zero; or the empty text.
inline bool IsWholeText(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    return !text.empty() && text.front() != '0' && OnlyCharacters(text, "0123456789");
}

// An optional minus, "0" or digits without a leading zero, and optionally
// "." with digits that do not end in 0: "-0.5", "22", "6.125".
inline bool IsPlainText(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    if (integer.empty() || !OnlyCharacters(integer, "0123456789") ||
        (integer.size() > 1 && integer.front() == '0')) {
        return false;
    }
    if (point == std::string_view::npos) {
        return true;
    }
    const std::string_view fraction = text.substr(point + 1);
    return !fraction.empty() && OnlyCharacters(fraction, "0123456789") && fraction.back() != '0';
}

}  // namespace dwellwise::fuzz
