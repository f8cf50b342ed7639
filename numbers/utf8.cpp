/*
 * Decodes one UTF-8 character from the front of a text and builds the masking of hidden characters
 * on that. VisibleText calls AppendVisible, which decodes, classifies and drops one character per
 * turn. Nothing is kept between calls.
 */
#include "numbers/utf8.h"

namespace dwellwise {

Utf8Character DecodeUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t lowest = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        return {lead, 1};
    }
    // Leads 0x80 to 0xc1 match no branch and fail: continuation bytes, and leads that could only
    // begin overlong two-byte forms.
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
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0u) != 0x80u) {
            return {};
        }
        point = (point << 6) | (byte(i) & 0x3fu);
    }
    // Bytes e0 80 80 have the right shape but give point 0, below the 0x800 a three-byte form must
    // reach, so only this check refuses them.
    if (point < lowest || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
        return {};
    }
    return {point, length};
}

bool IsHiddenCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xad || c == 0x61c || c == 0x180e ||
           (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) ||
           (c >= 0x2060 && c <= 0x206f) || c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb) ||
           (c >= 0xe0000 && c <= 0xe007f);
}

std::string_view AppendVisible(std::string_view text, std::size_t most, std::string& out) {
    for (std::size_t shown = 0; !text.empty() && shown < most; ++shown) {
        const Utf8Character c = DecodeUtf8(text);
        if (c.length == 0 || IsHiddenCharacter(c.point)) {
            out += '?';
        } else {
            out.append(text.substr(0, c.length));
        }
        // A malformed byte has length 0; removing nothing would mask the same byte again until
        // `most` ran out.
        text.remove_prefix(c.length == 0 ? 1 : c.length);
    }
    return text;
}

// A character takes at least one byte, so the byte count as limit never cuts the text.
std::string VisibleText(std::string_view text) {
    std::string shown;
    AppendVisible(text, text.size(), shown);
    return shown;
}

}  // namespace dwellwise
