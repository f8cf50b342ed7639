// The ranges What If's boxes take beyond the entry rules, shared by every
// section, so that each box refuses as the others do.
#pragma once

#include <string>

namespace dwellwise {

/// Whether a PMI rate box holds a rate the calculation takes, 0 to 5, as
/// it reads the box (ReadPmiRate).
bool PmiRateInRange(const std::string& text);

}  // namespace dwellwise
