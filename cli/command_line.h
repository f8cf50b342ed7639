// What the program's arguments ask for, decided before any window system is
// touched: the windows, the help, the version, or the loan schedule or the
// What If comparison as CSV.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dwellwise {

/// The exit status for arguments the program does not take.
inline constexpr int kStatusBadArguments = 2;
/// The exit status when what was asked for could not be written out.
inline constexpr int kStatusNotWritten = 1;

/// What the command line does. With opensWindows the program runs its
/// windows, handing the arguments to the window system, whose own options
/// (such as -platform) it reads; otherwise it writes `output` to standard
/// output and `errors` to standard error and exits with `status`.
struct CommandLine {
    bool opensWindows = false;
    std::string output;
    std::string outputName;  // what output is, for a failure: "the schedule"
    std::string errors;      // whole lines, each ending in a line feed
    int status = 0;
};

/// Decides on the arguments after the program's name. "--help" or "-h" and
/// "--version" anywhere before a "--" print the usage or "dwellwise VERSION";
/// "--schedule" first runs RunScheduleCommand on the rest, "--compare" first
/// RunCompareCommand. Otherwise the windows open when every argument before
/// a "--" is one of the window system's own options (such as "-platform
/// offscreen", "-style=fusion" or "-reverse"), each with its value where it
/// takes one, and nothing follows the "--". Any other argument that starts
/// with "--" is an unknown option; any other argument at all, an option of
/// the window system without its value, or an argument after a "--" is
/// refused too. Each refusal is one line and kStatusBadArguments, decided
/// before the window system is loaded, so that it needs no display.
CommandLine RunCommandLine(const std::vector<std::string>& arguments, std::string_view version);

/// The exit status when the windows have no display to open on.
inline constexpr int kStatusNoDisplay = 1;

/// Where the windows were asked for (RunCommandLine's opensWindows), the
/// line that says they have nowhere to open, without its line feed: when no
/// window system is named (no "-platform" among `arguments`, an empty
/// QT_QPA_PLATFORM) and neither DISPLAY nor WAYLAND_DISPLAY names a display.
/// Each environment value is as getenv gives it, nullptr where unset.
/// Nothing where the windows can try; the window system would otherwise
/// abort with lines of its own.
std::optional<std::string> MissingDisplayLine(const std::vector<std::string>& arguments,
                                              const char* qtPlatform, const char* display,
                                              const char* waylandDisplay);

/// The line for an argument the program does not take, such as one the
/// window system left unread, without its line feed.
std::string UnexpectedArgumentLine(std::string_view argument);

/// Carries out a command line that opens no window: writes its output and
/// flushes and closes `out`, checking each; then writes its errors. When the
/// output cannot be written whole, writes only "dwellwise: cannot write
/// OUTPUTNAME: REASON" to `err` and gives kStatusNotWritten. Otherwise gives
/// the command line's status.
int FinishCommandLine(const CommandLine& command, std::FILE* out, std::FILE* err);

}  // namespace dwellwise
