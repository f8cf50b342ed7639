#include "worksheet/cp1252.h"

#include <array>
#include <cstddef>

#include "numbers/utf8.h"

namespace dwellwise {
namespace {

// The characters of the bytes 0x80 to 0x9F; the rest of the code page is
// Latin-1, byte value equal to code point. The undefined bytes keep their
// own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// The UTF-8 form of a character below U+10000: one, two or three bytes.
std::size_t Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : (c < 0x800 ? 2 : 3);
}

char* PutUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The character of a Windows-1252 byte.
char32_t Cp1252Character(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b};
}

char ToCp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

}  // namespace

char NextCp1252Byte(std::string_view utf8, std::size_t& pos) {
    const Utf8Character c = DecodeUtf8(utf8.substr(pos));
    if (c.length == 0) {
        ++pos;
        return '?';
    }
    pos += c.length;
    return ToCp1252Byte(c.point);
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::size_t length = 0;
    for (const char byte : bytes) {
        length += Utf8Length(Cp1252Character(byte));
    }
    std::string out(length, '\0');
    char* next = out.data();
    for (const char byte : bytes) {
        next = PutUtf8(next, Cp1252Character(byte));
    }
    return out;
}

}  // namespace dwellwise
