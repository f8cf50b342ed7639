#include "core/argument_text.h"

#include <cstdint>

namespace dwellwise {
namespace {

// The characters a terminal shows as nothing, or that change how the text
// around them is laid out or broken into lines.
bool IsHidden(std::uint32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xad || c == 0x61c || c == 0x180e ||
           (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) ||
           (c >= 0x2060 && c <= 0x206f) || c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb) ||
           (c >= 0xe0000 && c <= 0xe007f);
}

// The length of the well-formed UTF-8 sequence at the start of the text and
// its code point, or 0 when it is not one (overlong forms and surrogates
// included).
std::size_t Utf8Sequence(std::string_view text, std::uint32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        lowest = 0x80;
        point = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        lowest = 0x800;
        point = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        lowest = 0x10000;
        point = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0u) != 0x80u) {
            return 0;
        }
        point = (point << 6) | (byte(i) & 0x3fu);
    }
    if (point < lowest || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string QuotedArgument(std::string_view text) {
    std::string quoted = "\"";
    std::size_t shown = 0;
    while (!text.empty() && shown < kLongestArgumentShown) {
        std::uint32_t point = 0;
        const std::size_t length = Utf8Sequence(text, point);
        if (length == 0 || IsHidden(point)) {
            quoted += '?';
        } else {
            quoted.append(text.substr(0, length));
        }
        text.remove_prefix(length == 0 ? 1 : length);
        ++shown;
    }
    quoted += '"';
    if (!text.empty()) {
        quoted += "...";
    }
    return quoted;
}

}  // namespace dwellwise
