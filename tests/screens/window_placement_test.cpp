// Where the step windows open, on the screen ctest gives each run (a small
// one at a scale of 1, and 1600x1000 at a scale of 2, 800x500 logical
// pixels): each is centred in the screen's available area wherever it fits,
// and where it is taller or wider than that area it starts at the area's top
// or left edge, so that its title bar and menu bar stay on the screen, within
// reach.
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <functional>

#include "modal_driver.h"
#include "screens/form3.h"
#include "window_kit/window_placement.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// What is wrong with the window's place, in words; empty where it is right.
// Without a window manager the frame is the window itself.
QStringList PlaceFaults(QWidget* window) {
    QStringList faults;
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const auto axis = [&faults](const char* name, int size, int room, int start, int roomStart,
                                int middle, int roomMiddle) {
        if (size <= room && std::abs(middle - roomMiddle) > 1) {
            faults << QStringLiteral("%1: %2 px in %3 px of room, its middle at %4, not %5")
                          .arg(QLatin1String(name))
                          .arg(size)
                          .arg(room)
                          .arg(middle)
                          .arg(roomMiddle);
        } else if (size > room && start != roomStart) {
            faults << QStringLiteral("%1: %2 px in %3 px of room starts at %4, not at %5")
                          .arg(QLatin1String(name))
                          .arg(size)
                          .arg(room)
                          .arg(start)
                          .arg(roomStart);
        }
    };
    axis("height", frame.height(), area.height(), frame.top(), area.top(), frame.center().y(),
         area.center().y());
    axis("width", frame.width(), area.width(), frame.left(), area.left(), frame.center().x(),
         area.center().x());
    // The menus a user opens stand on the screen.
    if (const auto* menus = window->findChild<QMenuBar*>();
        menus != nullptr && menus->isVisible()) {
        const QRect bar(menus->mapToGlobal(QPoint(0, 0)), menus->size());
        if (bar.top() < area.top() || bar.bottom() > area.bottom() || bar.left() < area.left()) {
            faults << QStringLiteral("menu bar at %1,%2 outside the area from %3,%4")
                          .arg(bar.left())
                          .arg(bar.top())
                          .arg(area.left())
                          .arg(area.top());
        }
    }
    return faults;
}

QString Described(const QWidget* window, const QStringList& faults) {
    return QStringLiteral("%1 at %2,%3 %4x%5: ")
               .arg(window->objectName())
               .arg(window->frameGeometry().x())
               .arg(window->frameGeometry().y())
               .arg(window->frameGeometry().width())
               .arg(window->frameGeometry().height()) +
           faults.join(QStringLiteral("; "));
}

}  // namespace

class WindowPlacementTest : public WindowTest {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { openStepOne(Open::Hidden); }
    void cleanup() { closeStepOne(); }

    // Step 1 as the splash shows it, then each window opened by its command
    // over it: Step 2 and Step 3 over it, the payment calculator and the
    // About box.
    void eachWindowCentredOrAtTheTop() {
        QStringList faults;
        const auto record = [&faults](QWidget* window) {
            if (const QStringList found = PlaceFaults(window); !found.isEmpty()) {
                faults << Described(window, found);
            }
        };
        CentreOnScreen(step1.get());
        step1->show();
        QVERIFY(QTest::qWaitForWindowExposed(step1.get()));
        record(step1.get());

        bool sawStep3 = false;
        ModalDriver toStep2([&](QWidget* step2) {
            record(step2);
            ModalDriver toStep3([&](QWidget* step3) {
                sawStep3 = true;
                record(step3);
                step3->close();
            });
            Give(step2, QStringLiteral("Command1"));
            step2->close();
        });
        Give(step1.get(), QStringLiteral("Command2"));
        QVERIFY(toStep2.acted());
        QVERIFY(sawStep3);

        for (const char* entry : {"mnuRun", "mnuAbout"}) {
            ModalDriver opened([&](QWidget* window) {
                record(window);
                window->close();
            });
            Trigger(step1.get(), QLatin1String(entry));
            QVERIFY2(opened.acted(), entry);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
