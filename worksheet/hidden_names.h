// The hidden names a save gives its new file beside the target,
// ".BASE.xxxxxxxx.tmp", BASE being the target's name cut to 200 bytes so
// that the additions keep within the system's limit; and the clearing up of
// those that killed saves left.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dwellwise::detail {

/// The target's name without its folder, cut to 200 bytes.
std::string_view BaseOf(std::string_view path);

/// Whether name (without folder) is a hidden name for a target named base.
bool IsHiddenNameOf(std::string_view name, std::string_view base);

/// Tries fresh hidden names for the target, in its folder, until attempt
/// gives something other than -1 with errno EEXIST; gives what attempt
/// gave last (-1 after 100 names taken) and sets name to the name tried.
int WithHiddenName(const std::string& target, std::string& name,
                   const std::function<int(const std::string&)>& attempt);

/// Removes the hidden names of the target, in folder, that no save holds.
/// A save holds a lock on its new file while it runs and the lock goes with
/// the process, so those are what killed saves left. Only the user's own
/// regular files are removed.
void RemoveLeftovers(const std::string& target, const std::string& folder);

}  // namespace dwellwise::detail
