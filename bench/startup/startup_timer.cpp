// startup_timer: launches the start-up floor and Dwellwise in turn under the
// X server of $DISPLAY and times their windows by X events, without polling:
// a window counts as shown at its MapNotify (the program's top-level windows
// are watched on the root window with SubstructureNotifyMask and told apart
// by title and size) and as painted at the first DAMAGE report after it.
// Clicks and keys are sent with XTEST. Peak memory is the program's VmHWM
// just before it is told to end (SIGTERM).
//
// Usage: startup_timer [--rounds N] [--timeout MS] --floor PATH --program NAME=PATH...
// Rounds are interleaved: each round runs the floor, then every program.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

// The program's windows are titled "Dwellwise" and its version, the
// floor's "Dwellwise floor": the timer takes any title of this beginning,
// so that builds of other versions are timed in the same run. The loan
// schedule and What If say what they show.
const std::string_view kTitleStart = "Dwellwise ";
const std::string_view kScheduleTitle = "Loan Schedule";
const std::string_view kWhatIfTitle = "What If";
// How long any one wait lasts before the round counts as failed; longer
// with --timeout (a program run under a profiler).
double gTimeoutMs = 15000;
// Time left to the program after a window is painted and before the next
// click, so that the click is timed from a program at rest.
constexpr double kSettleMs = 250;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Size {
    int width;
    int height;
};

struct TopLevel {
    int width = 0;
    int height = 0;
    bool overrideRedirect = false;
    bool mapped = false;
    double mappedAt = -1;
    double paintedAt = -1;
    Damage damage = 0;
};

int IgnoreErrors(Display*, XErrorEvent*) {
    // A window may go before a request about it arrives; that is no error here.
    return 0;
}

class XSession {
  public:
    XSession() {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) {
            std::fprintf(stderr, "startup_timer: cannot open display %s\n", XDisplayName(nullptr));
            std::exit(2);
        }
        XSetErrorHandler(IgnoreErrors);
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
            std::fprintf(stderr, "startup_timer: the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        int major = 0;
        int minor = 0;
        if (!XTestQueryExtension(display_, &error, &error, &major, &minor)) {
            std::fprintf(stderr, "startup_timer: the X server has no XTEST extension\n");
            std::exit(2);
        }
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
        XSync(display_, False);
    }

    ~XSession() { XCloseDisplay(display_); }

    /// Forgets the windows seen so far (a new program is about to start).
    void reset() {
        pump(0);
        windows_.clear();
    }

    /// Handles events until the deadline (a NowMs() value).
    void pump(double deadline) {
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                handle(event, NowMs());
            }
            const double left = deadline - NowMs();
            if (left <= 0) {
                return;
            }
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left) + 1);
        }
    }

    /// Waits for a mapped top-level window titled as the program's are, of
    /// this size, that is not `other`; 0 on timeout.
    /// A step window is told by its size, its title being theirs in common;
    /// a figure window (a size of 0 x 0) by its own title, its size
    /// following its contents and the screen.
    bool matches(Window window, const TopLevel& top, Size size) {
        if (size.width == 0) {
            return titleOf(window) == kScheduleTitle || titleOf(window) == kWhatIfTitle;
        }
        return top.width == size.width && top.height == size.height &&
               titleOf(window).starts_with(kTitleStart);
    }

    Window waitMapped(Size size, Window other = 0) {
        const double deadline = NowMs() + gTimeoutMs;
        for (;;) {
            for (auto& [window, top] : windows_) {
                if (window != other && top.mapped && !top.overrideRedirect &&
                    matches(window, top, size)) {
                    return window;
                }
            }
            if (NowMs() >= deadline) {
                return 0;
            }
            step(deadline);
        }
    }

    /// Waits for an override-redirect window (a menu) mapped after `since`
    /// and its first paint.
    bool waitPopupPainted(double since) {
        const double deadline = NowMs() + gTimeoutMs;
        for (;;) {
            for (auto& [window, top] : windows_) {
                if (top.overrideRedirect && top.mapped && top.mappedAt >= since &&
                    top.paintedAt >= 0) {
                    return true;
                }
            }
            if (NowMs() >= deadline) {
                return false;
            }
            step(deadline);
        }
    }

    /// Waits for the window's first paint after it was mapped; its time, or
    /// a negative value on timeout.
    double waitPainted(Window window) {
        const double deadline = NowMs() + gTimeoutMs;
        for (;;) {
            const auto found = windows_.find(window);
            if (found == windows_.end()) {
                return -1;
            }
            if (found->second.paintedAt >= 0) {
                return found->second.paintedAt;
            }
            if (NowMs() >= deadline) {
                return -1;
            }
            step(deadline);
        }
    }

    double mappedAt(Window window) const {
        const auto found = windows_.find(window);
        return found == windows_.end() ? -1 : found->second.mappedAt;
    }

    /// Puts the pointer over a point of the window, in window coordinates.
    void pointTo(Window window, int x, int y) {
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, root_, x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
        XFlush(display_);
    }

    /// A left click where the pointer is; returns when it was sent.
    double click() {
        const double at = NowMs();
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
        return at;
    }

    void focus(Window window) {
        XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
    }

    /// Presses the keys in order and lets them go in reverse order.
    double keys(std::initializer_list<KeySym> symbols) {
        const double at = NowMs();
        for (const KeySym symbol : symbols) {
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, symbol), True, CurrentTime);
        }
        for (auto it = std::rbegin(symbols); it != std::rend(symbols); ++it) {
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *it), False, CurrentTime);
        }
        XFlush(display_);
        return at;
    }

  private:
    void step(double deadline) { pump(std::min(deadline, NowMs() + 50)); }

    void watch(Window window, TopLevel& top) {
        if (top.damage == 0) {
            top.damage = XDamageCreate(display_, window, XDamageReportNonEmpty);
            XFlush(display_);
        }
    }

    void handle(const XEvent& event, double at) {
        if (event.type == damageEvent_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const auto found = windows_.find(damage.drawable);
            if (found != windows_.end() && found->second.mapped && found->second.paintedAt < 0) {
                found->second.paintedAt = at;
            }
            return;
        }
        switch (event.type) {
            case CreateNotify: {
                const XCreateWindowEvent& created = event.xcreatewindow;
                if (created.parent != root_) {
                    return;
                }
                TopLevel& top = windows_[created.window];
                top.width = created.width;
                top.height = created.height;
                top.overrideRedirect = created.override_redirect != 0;
                watch(created.window, top);
                return;
            }
            case ConfigureNotify: {
                const XConfigureEvent& configured = event.xconfigure;
                const auto found = windows_.find(configured.window);
                if (found != windows_.end()) {
                    found->second.width = configured.width;
                    found->second.height = configured.height;
                }
                return;
            }
            case MapNotify: {
                const auto found = windows_.find(event.xmap.window);
                if (found != windows_.end()) {
                    found->second.mapped = true;
                    found->second.mappedAt = at;
                    found->second.paintedAt = -1;
                    found->second.overrideRedirect = event.xmap.override_redirect != 0;
                    watch(event.xmap.window, found->second);
                }
                return;
            }
            case UnmapNotify: {
                const auto found = windows_.find(event.xunmap.window);
                if (found != windows_.end()) {
                    found->second.mapped = false;
                }
                return;
            }
            case DestroyNotify:
                windows_.erase(event.xdestroywindow.window);
                return;
            default:
                return;
        }
    }

    std::string titleOf(Window window) {
        for (const Atom property : {netWmName_, static_cast<Atom>(XA_WM_NAME)}) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, window, property, 0, 256, False, AnyPropertyType,
                                   &type, &format, &count, &after, &data) == Success &&
                data != nullptr) {
                std::string title(reinterpret_cast<const char*>(data), count);
                XFree(data);
                if (format == 8 && !title.empty()) {
                    return title;
                }
            }
        }
        return {};
    }

    Display* display_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    Atom netWmName_ = 0;
    std::map<Window, TopLevel> windows_;
};

// ---- the figures -------------------------------------------------------

enum Figure {
    kSplashMapped,
    kSplashPainted,
    kStep1,
    kStep2,
    kStep3,
    kCalculator,
    kSchedule,
    kWhatIf,
    kPeakMemory,
    kRssAnon,
    kRssFile,
    kRssShmem,
    kFigures
};

const char* const kFigureNames[kFigures] = {
    "launch to splash mapped",
    "launch to splash painted",
    "splash click to Step 1 painted",
    "Step 1 arrow to Step 2 painted",
    "Step 2 arrow to Step 3 painted",
    "Alt+P, Enter to calculator painted",
    "Alt+S, S to loan schedule painted",
    "Alt+W, C on Step 3 to What If painted",
    "peak resident memory (VmHWM)",
    "  resident at the end: anonymous (RssAnon)",
    "  resident at the end: files (RssFile)",
    "  resident at the end: shared memory (RssShmem)",
};

bool IsMemory(int figure) {
    return figure >= kPeakMemory;
}

using Round = std::vector<std::optional<double>>;

// The memory figures of the process from /proc/<pid>/status, in KiB.
void ReadMemory(pid_t pid, Round& round) {
    const std::pair<const char*, Figure> fields[] = {{"VmHWM:", kPeakMemory},
                                                     {"RssAnon:", kRssAnon},
                                                     {"RssFile:", kRssFile},
                                                     {"RssShmem:", kRssShmem}};
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        for (const auto& [name, figure] : fields) {
            if (line.rfind(name, 0) == 0) {
                round[figure] = std::strtod(line.c_str() + std::strlen(name), nullptr);
            }
        }
    }
}

class Run {
  public:
    Run(XSession& x, const std::string& path) : x_(x) {
        x_.reset();
        start_ = NowMs();
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
            std::fprintf(stderr, "startup_timer: cannot start %s\n", path.c_str());
            std::exit(2);
        }
    }

    ~Run() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        x_.pump(0);
    }

    double start() const { return start_; }
    pid_t pid() const { return pid_; }

  private:
    XSession& x_;
    pid_t pid_ = 0;
    double start_ = 0;
};

constexpr Size kSplash{619, 523};
constexpr Size kStep1Size{630, 519};
constexpr Size kStep2Size{660, 606};
constexpr Size kStep3Size{766, 530};
constexpr Size kCalculatorSize{615, 463};
// The figure windows are told by their titles: their size follows their
// contents and the screen.
constexpr Size kFigureWindow{0, 0};

// Places of the buttons clicked, in window coordinates. The step windows'
// controls stand below the menu bar; each point lies inside its button for
// any menu bar from 0 to 46 pixels high.
constexpr int kMenuAllowance = 20;

// Once a window is painted: lets the program settle with the pointer already
// at the next click's place, then clicks; the click's time.
double SettleAndClick(XSession& x, Window window, int px, int py) {
    x.pointTo(window, px, py);
    x.pump(NowMs() + kSettleMs);
    return x.click();
}

// Time from `from` to the next window of this size painted, or nothing.
std::optional<double> NextWindow(XSession& x, Size size, Window other, double from, Window* found) {
    *found = x.waitMapped(size, other);
    if (*found == 0) {
        return std::nullopt;
    }
    const double painted = x.waitPainted(*found);
    if (painted < 0) {
        return std::nullopt;
    }
    return painted - from;
}

Round TimeFloor(XSession& x, const std::string& path) {
    Round round(kFigures);
    Run run(x, path);
    const Window first = x.waitMapped(kSplash);
    if (first == 0) {
        return round;
    }
    round[kSplashMapped] = x.mappedAt(first) - run.start();
    const double painted = x.waitPainted(first);
    if (painted < 0) {
        return round;
    }
    round[kSplashPainted] = painted - run.start();
    const double clicked = SettleAndClick(x, first, kSplash.width / 2, kSplash.height / 2);
    Window second = 0;
    const std::optional<double> click = NextWindow(x, kStep1Size, first, clicked, &second);
    // The floor's one click stands for every click of the program.
    for (const Figure figure : {kStep1, kStep2, kStep3, kCalculator, kSchedule, kWhatIf}) {
        round[figure] = click;
    }
    x.pump(NowMs() + kSettleMs);
    ReadMemory(run.pid(), round);
    return round;
}

Round TimeProgram(XSession& x, const std::string& path) {
    Round round(kFigures);
    Run run(x, path);
    const Window splash = x.waitMapped(kSplash);
    if (splash == 0) {
        return round;
    }
    round[kSplashMapped] = x.mappedAt(splash) - run.start();
    const double painted = x.waitPainted(splash);
    if (painted < 0) {
        return round;
    }
    round[kSplashPainted] = painted - run.start();

    double clicked = SettleAndClick(x, splash, kSplash.width / 2, kSplash.height / 2);
    Window step1 = 0;
    round[kStep1] = NextWindow(x, kStep1Size, splash, clicked, &step1);
    if (!round[kStep1]) {
        return round;
    }
    // Step 1's arrow (Command2): 84 x 52 at (516, 426) of the client area.
    clicked = SettleAndClick(x, step1, 516 + 42, 426 + 26 + kMenuAllowance);
    Window step2 = 0;
    round[kStep2] = NextWindow(x, kStep2Size, step1, clicked, &step2);
    if (!round[kStep2]) {
        return round;
    }
    // Step 2's arrow (Command1): 84 x 52 at (556, 444) of the client area.
    clicked = SettleAndClick(x, step2, 556 + 42, 444 + 26 + kMenuAllowance);
    Window step3 = 0;
    round[kStep3] = NextWindow(x, kStep3Size, step2, clicked, &step3);
    if (!round[kStep3]) {
        return round;
    }
    // PaymentCalculator > Open: Alt+P opens the menu, Enter takes its entry.
    x.pointTo(step3, kStep3Size.width / 2, 4);
    x.pump(NowMs() + kSettleMs);
    x.focus(step3);
    const double opened = x.keys({XK_Alt_L, XK_p});
    if (!x.waitPopupPainted(opened)) {
        return round;
    }
    x.pump(NowMs() + kSettleMs);
    const double entered = x.keys({XK_Return});
    Window calculator = 0;
    round[kCalculator] = NextWindow(x, kCalculatorSize, step3, entered, &calculator);
    if (!round[kCalculator]) {
        return round;
    }
    // Schedule > Show Schedule for 200000 typed into the amount box, which
    // has the focus: the window with its table and chart, built on the click.
    x.pump(NowMs() + kSettleMs);
    x.focus(calculator);
    for (const KeySym digit : {XK_2, XK_0, XK_0, XK_0, XK_0, XK_0}) {
        x.keys({digit});
    }
    x.pump(NowMs() + kSettleMs);
    const double scheduleMenu = x.keys({XK_Alt_L, XK_s});
    if (x.waitPopupPainted(scheduleMenu)) {
        x.pump(NowMs() + kSettleMs);
        const double chosen = x.keys({XK_s});
        Window schedule = 0;
        round[kSchedule] = NextWindow(x, kFigureWindow, calculator, chosen, &schedule);
        if (schedule != 0) {
            x.pump(NowMs() + kSettleMs);
            x.focus(schedule);
            x.keys({XK_Escape});
        }
    }
    // What If > Compare... on Step 3, once the schedule (Escape) and the
    // calculator (File > Close) have closed: the window with its tables,
    // computed on the command. The peak memory is read with it open.
    x.pump(NowMs() + kSettleMs);
    x.focus(calculator);
    if (x.waitPopupPainted(x.keys({XK_Alt_L, XK_f}))) {
        x.pump(NowMs() + kSettleMs);
        x.keys({XK_c});
        x.pump(NowMs() + kSettleMs);
        x.focus(step3);
        const double whatIfMenu = x.keys({XK_Alt_L, XK_w});
        if (x.waitPopupPainted(whatIfMenu)) {
            x.pump(NowMs() + kSettleMs);
            const double chosen = x.keys({XK_c});
            Window whatIf = 0;
            round[kWhatIf] = NextWindow(x, kFigureWindow, step3, chosen, &whatIf);
        }
    }
    x.pump(NowMs() + kSettleMs);
    ReadMemory(run.pid(), round);
    return round;
}

struct Stats {
    double median;
    double min;
    double max;
    int count;
};

std::optional<Stats> StatsOf(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return Stats{median, values.front(), values.back(), static_cast<int>(n)};
}

std::optional<Stats> Column(const std::vector<Round>& rounds, int figure) {
    std::vector<double> values;
    for (const Round& round : rounds) {
        if (round[figure]) {
            values.push_back(*round[figure]);
        }
    }
    return StatsOf(values);
}

std::string Format(double value, int figure) {
    char text[32];
    if (IsMemory(figure)) {
        std::snprintf(text, sizeof text, "%.1f MiB", value / 1024);
    } else {
        std::snprintf(text, sizeof text, "%.1f ms", value);
    }
    return text;
}

std::string Cell(const std::optional<Stats>& stats, int figure, int rounds) {
    if (!stats) {
        return "failed";
    }
    std::string cell = Format(stats->median, figure) + " (" + Format(stats->min, figure) + " - " +
                       Format(stats->max, figure) + ")";
    if (stats->count != rounds) {
        cell += " [" + std::to_string(stats->count) + "/" + std::to_string(rounds) + "]";
    }
    return cell;
}

void PrintRound(const char* name, int number, const Round& round) {
    std::printf("round %2d %-10s", number, name);
    for (int figure = 0; figure < kFigures; ++figure) {
        if (!round[figure]) {
            std::printf("       -");
        } else if (IsMemory(figure)) {
            std::printf(" %6.1fM", *round[figure] / 1024);
        } else {
            std::printf(" %7.1f", *round[figure]);
        }
    }
    std::printf("\n");
    std::fflush(stdout);
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Program {
    std::string name;
    std::string path;
    std::vector<Round> rounds;
};

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: startup_timer [--rounds N] [--timeout MS] --floor PATH "
                 "--program NAME=PATH...\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char* argv[]) {
    int rounds = 15;
    Program floor{"floor", "", {}};
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            Usage();
        }
        const std::string value = argv[++i];
        if (arg == "--rounds") {
            rounds = std::atoi(value.c_str());
        } else if (arg == "--timeout") {
            gTimeoutMs = std::atof(value.c_str());
        } else if (arg == "--floor") {
            floor.path = value;
        } else if (arg == "--program") {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos) {
                Usage();
            }
            programs.push_back({value.substr(0, equals), value.substr(equals + 1), {}});
        } else {
            Usage();
        }
    }
    if (rounds < 1 || floor.path.empty() || programs.empty()) {
        Usage();
    }

    XSession x;
    const std::string loadBefore = LoadAverage();
    // One round that is not counted: the font and shader caches, the
    // programs' pages in memory.
    std::printf("warm-up round (not counted)\n");
    TimeFloor(x, floor.path);
    for (const Program& program : programs) {
        TimeProgram(x, program.path);
    }
    std::printf("mapped, painted: ms after launch; Step1 to calc: ms after the click or key\n");
    std::printf("%-19s %7s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n", "ms, MiB:", "mapped", "painted",
                "Step1", "Step2", "Step3", "calc", "VmHWM", "anon", "file", "shmem");
    for (int number = 1; number <= rounds; ++number) {
        floor.rounds.push_back(TimeFloor(x, floor.path));
        PrintRound(floor.name.c_str(), number, floor.rounds.back());
        for (Program& program : programs) {
            program.rounds.push_back(TimeProgram(x, program.path));
            PrintRound(program.name.c_str(), number, program.rounds.back());
        }
    }

    std::printf("\n%d interleaved rounds; load average %s before, %s after\n", rounds,
                loadBefore.c_str(), LoadAverage().c_str());
    std::printf(
        "median (min - max); the floor's click figure is its one click to its second "
        "window\n\n");
    for (int figure = 0; figure < kFigures; ++figure) {
        const std::optional<Stats> base = Column(floor.rounds, figure);
        std::printf("%s\n", kFigureNames[figure]);
        std::printf("  %-10s %s\n", floor.name.c_str(), Cell(base, figure, rounds).c_str());
        for (const Program& program : programs) {
            const std::optional<Stats> stats = Column(program.rounds, figure);
            std::string compared;
            if (stats && base && base->median > 0) {
                char text[64];
                if (IsMemory(figure)) {
                    std::snprintf(text, sizeof text, "  x%.2f, %+.1f MiB",
                                  stats->median / base->median,
                                  (stats->median - base->median) / 1024);
                } else {
                    std::snprintf(text, sizeof text, "  x%.2f", stats->median / base->median);
                }
                compared = text;
            }
            std::printf("  %-10s %s%s\n", program.name.c_str(), Cell(stats, figure, rounds).c_str(),
                        compared.c_str());
        }
    }
    return 0;
}
