// The splash window: the order in which its captions appear, the end of the
// animation, and the click or key that asks for the Step 1 window.
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "screens/form1.h"
#include "window_kit/version.h"
#include "window_test.h"

using dwellwise::form1;

namespace {

// Label1..Label8 spell "Quorvale", Label9..Label16 "Software", Label17 is
// "presents", Label18..Label20 the three parts of the title, Label22 the prompt.
QStringList Names(int first, int last) {
    QStringList names;
    for (int number = first; number <= last; ++number) {
        names << QStringLiteral("Label%1").arg(number);
    }
    return names;
}

QStringList AllCaptions() {
    return Names(1, 20) << QStringLiteral("Label22");
}

QStringList ShownCaptions(const form1& splash) {
    QStringList shown;
    for (const QString& name : AllCaptions()) {
        const auto* caption = splash.findChild<QLabel*>(name);
        if (caption != nullptr && !caption->isHidden()) {
            shown << name;
        }
    }
    return shown;
}

QString Joined(const form1& splash, int first, int last) {
    QString text;
    for (const QString& name : Names(first, last)) {
        text += splash.findChild<QLabel*>(name)->text();
    }
    return text;
}

// Whether captions are still to come: the timer that reveals them runs.
bool Animating(const form1& splash) {
    return splash.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive();
}

// Shows the splash and waits for its first paint, when its captions are
// made.
bool ShowUntilPainted(form1& splash) {
    QSignalSpy painted(&splash, &form1::firstPainted);
    splash.show();
    return painted.wait(5000);
}

}  // namespace

class SplashTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { dwellwise::testing::SetUpApplication(); }

    void windowAndCaptions() {
        form1 splash;
        QVERIFY(ShowUntilPainted(splash));
        QCOMPARE(splash.windowTitle(), QStringLiteral("Dwellwise " DWELLWISE_VERSION));
        QCOMPARE(splash.size(), QSize(619, 523));
        QCOMPARE(splash.minimumSize(), splash.maximumSize());
        QVERIFY(!(splash.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(splash.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(Joined(splash, 1, 8), QStringLiteral("Quorvale"));
        QCOMPARE(Joined(splash, 9, 16), QStringLiteral("Software"));
        QCOMPARE(splash.findChild<QLabel*>("Label17")->text(), QStringLiteral("presents"));
        QCOMPARE(Joined(splash, 18, 20), QStringLiteral("Dwellwise"));
        QCOMPARE(splash.findChild<QLabel*>("Label22")->text(), QStringLiteral("Click To Continue"));
        const auto* timer = splash.findChild<QTimer*>("Timer1");
        QVERIFY(timer != nullptr);
        QCOMPARE(timer->interval(), 100);
        QVERIFY(Animating(splash));
    }

    void captionsFitInsideTheWindow() {
        form1 splash;
        QVERIFY(ShowUntilPainted(splash));
        for (const QString& name : AllCaptions()) {
            const auto* caption = splash.findChild<QLabel*>(name);
            QVERIFY2(splash.rect().contains(caption->geometry()), qPrintable(name));
            QVERIFY2(caption->width() >= caption->sizeHint().width() &&
                         caption->height() >= caption->sizeHint().height(),
                     qPrintable(name));
        }
        // The letters of each word stand left to right on one line.
        for (const auto& [first, last] : {std::pair{1, 8}, {9, 16}, {18, 20}}) {
            for (int number = first; number < last; ++number) {
                const auto* left = splash.findChild<QLabel*>(QStringLiteral("Label%1").arg(number));
                const auto* right =
                    splash.findChild<QLabel*>(QStringLiteral("Label%1").arg(number + 1));
                QCOMPARE(left->y(), right->y());
                QVERIFY(left->x() < right->x());
            }
        }
        const auto* firstRow = splash.findChild<QLabel*>("Label1");
        const auto* secondRow = splash.findChild<QLabel*>("Label9");
        const auto* presents = splash.findChild<QLabel*>("Label17");
        const auto* title = splash.findChild<QLabel*>("Label18");
        const auto* prompt = splash.findChild<QLabel*>("Label22");
        QVERIFY(firstRow->x() > splash.width() / 2);
        QVERIFY(secondRow->y() >= firstRow->geometry().bottom() - firstRow->height() / 3);
        QVERIFY(presents->y() > secondRow->y());
        QVERIFY(title->y() > splash.height() / 2);
        QVERIFY(prompt->geometry().bottom() > splash.height() - 40);
    }

    void revealOrder_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("animating");
        QTest::newRow("0") << 0 << QStringList() << true;
        QTest::newRow("1") << 1 << Names(1, 1) << true;
        QTest::newRow("8") << 8 << Names(1, 8) << true;
        QTest::newRow("9") << 9 << Names(1, 9) << true;
        QTest::newRow("16") << 16 << Names(1, 16) << true;
        QTest::newRow("17: presents") << 17 << Names(1, 17) << true;
        QTest::newRow("18: Dwell") << 18 << Names(1, 18) << true;
        QTest::newRow("19: wi") << 19 << Names(1, 19) << true;
        QTest::newRow("20: se and prompt together") << 20 << AllCaptions() << true;
        QTest::newRow("21: stops") << 21 << AllCaptions() << false;
        QTest::newRow("25") << 25 << AllCaptions() << false;
    }

    void revealOrder() {
        QFETCH(int, ticks);
        QFETCH(QStringList, shown);
        QFETCH(bool, animating);
        form1 splash;
        for (int tick = 0; tick < ticks; ++tick) {
            splash.Timer1_Timer();
        }
        QCOMPARE(ShownCaptions(splash), shown);
        QCOMPARE(Animating(splash), animating);
    }

    // The timer drives the steps checked tick by tick above: it fires every
    // 100 ms from creation and its first tick shows the first letter.
    void theTimerDrivesTheAnimation() {
        form1 splash;
        const auto* timer = splash.findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer != nullptr);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 100);
        splash.show();
        QTRY_COMPARE_WITH_TIMEOUT(ShownCaptions(splash), Names(1, 1), 1000);
    }

    void clickContinues_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("ticksBefore");
        QTest::newRow("picture at once") << QStringLiteral("Image1") << 0;
        QTest::newRow("window at once") << QStringLiteral("form1") << 0;
        QTest::newRow("prompt after the end") << QStringLiteral("Label22") << 21;
        QTest::newRow("picture midway") << QStringLiteral("Image1") << 10;
    }

    void clickContinues() {
        QFETCH(QString, target);
        QFETCH(int, ticksBefore);
        form1 splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        for (int tick = 0; tick < ticksBefore; ++tick) {
            splash.Timer1_Timer();
        }
        const QStringList shownBefore = ShownCaptions(splash);
        QSignalSpy continued(&splash, &form1::continueRequested);
        QWidget* widget = target == QStringLiteral("form1") ? static_cast<QWidget*>(&splash)
                                                            : splash.findChild<QWidget*>(target);
        QVERIFY(widget != nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(continued.count(), 1);
        QVERIFY(!Animating(splash));
        // The timer is stopped, so nothing more appears.
        QVERIFY(!splash.findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        QCOMPARE(ShownCaptions(splash), shownBefore);
        // Another click before the window closes asks for nothing more.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(continued.count(), 1);
    }

    // Enter, Space and Escape continue as the click does, at any moment; a
    // user without a mouse is not kept on the splash. Other keys do nothing.
    void keysContinue_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("ticksBefore");
        QTest::addColumn<bool>("continues");
        QTest::newRow("Enter at once") << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("keypad Enter midway") << int(Qt::Key_Enter) << 10 << true;
        QTest::newRow("Space after the end") << int(Qt::Key_Space) << 21 << true;
        QTest::newRow("Escape at once") << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("Tab does nothing") << int(Qt::Key_Tab) << 21 << false;
        QTest::newRow("a letter does nothing") << int(Qt::Key_C) << 21 << false;
    }
    void keysContinue() {
        QFETCH(int, key);
        QFETCH(int, ticksBefore);
        QFETCH(bool, continues);
        form1 splash;
        splash.show();
        splash.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&splash));
        for (int tick = 0; tick < ticksBefore; ++tick) {
            splash.Timer1_Timer();
        }
        const QStringList shownBefore = ShownCaptions(splash);
        QSignalSpy continued(&splash, &form1::continueRequested);
        // As the keyboard sends it: to the active window, which has no
        // control of its own to take it.
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                               : static_cast<QWidget*>(&splash),
                        static_cast<Qt::Key>(key));
        QCOMPARE(continued.count(), continues ? 1 : 0);
        QCOMPARE(Animating(splash), !continues && ticksBefore < 21);
        QCOMPARE(ShownCaptions(splash), shownBefore);
        // A second key before the window closes asks for nothing more.
        QTest::keyClick(&splash, static_cast<Qt::Key>(key));
        QCOMPARE(continued.count(), continues ? 1 : 0);
    }

    void lettersHaveNoClickAction() {
        form1 splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QSignalSpy continued(&splash, &form1::continueRequested);
        for (int tick = 0; tick < 21; ++tick) {
            splash.Timer1_Timer();
        }
        // Letters, "presents" and the title take no click, and it does not
        // fall through to the window beneath them either.
        for (const char* name : {"Label1", "Label12", "Label17", "Label18", "Label20"}) {
            QTest::mouseClick(splash.findChild<QLabel*>(name), Qt::LeftButton, {}, QPoint(6, 6));
        }
        QCOMPARE(continued.count(), 0);
    }
};

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
