// The Windows-1252 bytes of a UTF-8 text, one character at a time as the
// worksheet file writes them: the oracle of the conversion tests and the
// fuzz target.
#pragma once

#include <string>
#include <string_view>

#include "worksheet/cp1252.h"

namespace dwellwise::testing {

inline std::string Utf8ToCp1252(std::string_view utf8) {
    std::string bytes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        bytes.push_back(NextCp1252Byte(utf8, pos));
    }
    return bytes;
}

}  // namespace dwellwise::testing
