// How a save went about it: a new file under the name, or the old file
// rewritten where it is. The program needs only whether a save worked and
// why not; the safe save's tests check by this that each kind of target is
// written the way the rules in safe_save.h say.
#pragma once

#include <string>
#include <string_view>

#include "worksheet/safe_save.h"

namespace dwellwise::detail {

enum class SaveWay {
    Refused,  // nothing was written: the target cannot or may not be saved to
    Replace,  // a new file took the name
    InPlace,  // the existing file was rewritten
};

struct SaveReport : SaveResult {
    SaveWay way = SaveWay::Refused;
};

/// SaveFile, telling the way it took (or tried, when it failed).
SaveReport SaveFileReporting(const std::string& path, std::string_view bytes,
                             const SaveCalls& calls = {});

}  // namespace dwellwise::detail
