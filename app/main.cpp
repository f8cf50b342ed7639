// Dwellwise: the splash, then the Step 1 window for the rest of the run.
#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/program_schedule_window.h"
#include "cli/command_line.h"
#include "screens/feature_windows.h"
#include "screens/form1.h"
#include "screens/form2.h"
#include "screens/schedule/loan_schedule_window.h"
#include "screens/what_if/what_if_window.h"
#include "window_kit/artwork.h"
#include "window_kit/dialogs.h"
#include "window_kit/fonts.h"
#include "window_kit/prepared_window.h"
#include "window_kit/version.h"
#include "window_kit/window_placement.h"

int main(int argc, char* argv[]) {
    using namespace dwellwise;
    // The help, the version, `dwellwise --schedule ...` and `dwellwise
    // --compare ...` open no window, so they are answered before anything of
    // the window system is loaded: they need no display.
    const CommandLine command =
        RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), DWELLWISE_VERSION);
    if (!command.opensWindows) {
        return FinishCommandLine(command, stdout, stderr);
    }
    if (const std::optional<std::string> line = MissingDisplayLine(
            std::vector<std::string>(argv + 1, argv + argc), std::getenv("QT_QPA_PLATFORM"),
            std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) {
        std::fprintf(stderr, "%s\n", line->c_str());
        return kStatusNoDisplay;
    }
    // The window system reads its own options, such as -platform; a "--"
    // has done its work.
    std::vector<char*> windowArguments(argv, argv + argc);
    std::erase_if(windowArguments,
                  [](const char* argument) { return std::string_view(argument) == "--"; });
    int windowArgumentCount = static_cast<int>(windowArguments.size());
    windowArguments.push_back(nullptr);
#if defined(__GLIBC__)
    // The splash's picture and the windows' shadow images are freed from
    // mappings of their own, after which glibc would stop giving freed heap
    // back to the system for the rest of the run; a fixed threshold keeps
    // the heap no larger than what is in use.
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
    QApplication app(windowArgumentCount, windowArguments.data());
    // What the window system did not take is no argument of the program's.
    if (windowArgumentCount > 1) {
        std::fprintf(stderr, "%s\n", UnexpectedArgumentLine(windowArguments[1]).c_str());
        return kStatusBadArguments;
    }
    InstallFontSubstitutes();
    // Ties the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quorvale.Dwellwise"));
    // The splash closes before the Step 1 window shows; that moment without
    // a window must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // The step windows open the figure windows through these.
    SetFeatureWindows({.loanSchedule = OpenLoanSchedule, .whatIf = OpenWhatIf});
    // What If's loan programs open their schedules here, where both
    // features are known.
    SetProgramScheduleOpener(OpenProgramSchedule);

    QtDialogs dialogs;
    std::unique_ptr<form2> step1;
    // The Step 1 window is built while the splash waits for its click.
    WindowInWaiting<form2> nextStep1([&] { return std::make_unique<form2>(dialogs); });
    auto* splash = new form1();
    splash->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(splash, &form1::firstPainted, &app, [&] {
        // The icon of the windows that do not set their own (message boxes,
        // file dialogs): none shows before the splash has been painted.
        QApplication::setWindowIcon(ProgramIcon());
        nextStep1.prepareWhenIdle(splash);
    });
    QObject::connect(splash, &form1::continueRequested, &app, [&] {
        if (step1) {
            return;
        }
        if (QApplication::windowIcon().isNull()) {
            QApplication::setWindowIcon(ProgramIcon());
        }
        step1 = nextStep1.take();
        // The splash is hidden now and let go once Step 1 is on the screen:
        // taking it apart is no part of the wait for Step 1.
        splash->setAttribute(Qt::WA_DeleteOnClose, false);
        splash->close();
        AfterFirstPaint(step1.get(), [splash] { delete splash; });
        // The first figure window opened would otherwise load its fonts and
        // glyphs as it opens.
        AfterFirstPaint(step1.get(), [&dialogs] { PrepareLoanScheduleWindow(dialogs); });
        CentreOnScreen(step1.get());
        step1->show();
        QApplication::setQuitOnLastWindowClosed(true);
    });
    // Should the splash go away by other means, nothing is left to run.
    QObject::connect(splash, &QObject::destroyed, &app, [&] {
        if (!step1) {
            QApplication::quit();
        }
    });
    splash->show();
    const QPointer<form1> splashLeft = splash;
    const int status = app.exec();
    // Left when the program ended before Step 1 was ever on the screen.
    delete splashLeft;
    return status;
}
