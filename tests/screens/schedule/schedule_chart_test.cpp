// The schedule window's chart as the user reads it, on a screen of
// 1600x1000 at a scale of 1 and of 2 (ctest gives each run its screen): for
// loans from $1,000 to $2,000,000 over 15 to 40 years, at the size the
// window opens at, at its minimum size, maximised and printed, every label
// of both axes is drawn whole in the room the chart gives it, and names the
// amount or the year at its tick, in equal round steps over the whole of
// the lines. The steps chosen for the room, worked out by hand.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "core/loan_schedule.h"
#include "screens/schedule/loan_schedule_window.h"
#include "screens/schedule/schedule_chart.h"
#include "screens/schedule/schedule_chart_testing.h"
#include "window_kit/window_placement.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

// Where the chart is read: in the window at the size it opens at, at its
// least size, maximised, or as printed before the window was ever shown.
enum class Size { Opening, Minimum, Maximised, Printed };

// One label of an axis as drawn: its text, where it stands in the scene
// and the room its text needs in its font.
struct Label {
    QString text;
    QRectF drawn;   // the item's box in the scene
    QSizeF needed;  // the text's advance and line height
};

// The labels drawn beside the plot: wholly left of it for the dollar axis,
// under it and above the legend for the year axis; the axes' titles are not
// labels. In the order they stand: dollars upwards, years rightwards.
struct Scale {
    QList<Label> dollars;
    QList<Label> years;
};

Scale ScaleOf(const QChartView* view) {
    const QChart* chart = view->chart();
    const QRectF plot = chart->plotArea();
    const QRectF legend = chart->legend()->sceneBoundingRect();
    QStringList titles;
    for (const QAbstractAxis* axis : chart->axes()) {
        titles << axis->titleText();
    }
    Scale scale;
    for (const QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty() ||
            titles.contains(text->toPlainText())) {
            continue;
        }
        const QFontMetricsF metrics(text->font());
        const Label label{text->toPlainText(), text->sceneBoundingRect(),
                          QSizeF(metrics.horizontalAdvance(text->toPlainText()), metrics.height())};
        const QPointF centre = label.drawn.center();
        if (label.drawn.right() <= plot.left() && centre.y() >= plot.top() - metrics.height() &&
            centre.y() <= plot.bottom() + metrics.height()) {
            scale.dollars << label;
        } else if (centre.y() > plot.bottom() && centre.y() < legend.top()) {
            scale.years << label;
        }
    }
    std::sort(scale.dollars.begin(), scale.dollars.end(), [](const Label& a, const Label& b) {
        return a.drawn.center().y() > b.drawn.center().y();
    });
    std::sort(scale.years.begin(), scale.years.end(), [](const Label& a, const Label& b) {
        return a.drawn.center().x() < b.drawn.center().x();
    });
    return scale;
}

// "$50,000" as 50000; nothing for a text that is not a whole dollar amount
// grouped by thousands.
std::optional<qint64> DollarsOf(const QString& text) {
    static const QRegularExpression amount(QStringLiteral("^\\$(0|[1-9][0-9]{0,2}(,[0-9]{3})*)$"));
    if (!amount.match(text).hasMatch()) {
        return std::nullopt;
    }
    return QString(text).remove(0, 1).remove(QLatin1Char(',')).toLongLong();
}

// "25" as 25; nothing for a text that is not a whole number of years.
std::optional<qint64> YearsOf(const QString& text) {
    static const QRegularExpression years(QStringLiteral("^(0|[1-9][0-9]?)$"));
    if (!years.match(text).hasMatch()) {
        return std::nullopt;
    }
    return text.toLongLong();
}

// A step a reader counts in: 1, 2, 2.5 or 5 times a power of ten.
bool RoundStep(qint64 step) {
    if (step <= 0) {
        return false;
    }
    qint64 power = 1;
    while (step >= power * 10) {
        power *= 10;
    }
    for (const qint64 times : {10, 20, 25, 50}) {
        if (step * 10 == times * power) {
            return true;
        }
    }
    return false;
}

// What is wrong with an axis's labels as drawn: each must be whole, read as
// `valueOf` reads it, stand at the place of its value (`placeOf`, along the
// axis) and keep clear of the next, in equal steps from 0. `along` is the
// label's extent along the axis.
struct Read {
    QList<qint64> values;
    QStringList faults;
};
Read ReadAxis(const QList<Label>& labels,
              const std::function<std::optional<qint64>(const QString&)>& valueOf,
              const std::function<double(qint64)>& placeOf,
              const std::function<double(const QRectF&)>& centreOf,
              const std::function<double(const QSizeF&)>& along, const QRectF& inView) {
    Read read;
    for (int at = 0; at < labels.size(); ++at) {
        const Label& label = labels[at];
        const std::optional<qint64> value = valueOf(label.text);
        if (!value) {
            read.faults << QStringLiteral("\"%1\" is not a whole amount").arg(label.text);
            continue;
        }
        read.values << *value;
        if (label.needed.width() > label.drawn.width() ||
            label.needed.height() > label.drawn.height() || !inView.contains(label.drawn)) {
            read.faults << QStringLiteral("\"%1\" needs %2x%3, has %4x%5 at %6,%7")
                               .arg(label.text)
                               .arg(label.needed.width())
                               .arg(label.needed.height())
                               .arg(label.drawn.width())
                               .arg(label.drawn.height())
                               .arg(label.drawn.x())
                               .arg(label.drawn.y());
        }
        const double place = placeOf(*value);
        if (std::abs(centreOf(label.drawn) - place) > 2) {
            read.faults << QStringLiteral("\"%1\" stands at %2, its tick at %3")
                               .arg(label.text)
                               .arg(centreOf(label.drawn))
                               .arg(place);
        }
        if (at > 0) {
            const Label& before = labels[at - 1];
            const double apart = std::abs(centreOf(label.drawn) - centreOf(before.drawn));
            if (apart < (along(label.needed) + along(before.needed)) / 2) {
                read.faults
                    << QStringLiteral("\"%1\" runs into \"%2\"").arg(label.text, before.text);
            }
        }
    }
    if (read.values.size() < 3) {
        read.faults << QStringLiteral("%1 labels: no scale").arg(read.values.size());
        return read;
    }
    if (read.values.first() != 0) {
        read.faults << QStringLiteral("the scale starts at %1").arg(read.values.first());
    }
    const qint64 step = read.values[1] - read.values[0];
    for (int at = 1; at < read.values.size(); ++at) {
        if (read.values[at] - read.values[at - 1] != step) {
            read.faults << QStringLiteral("a step of %1 after one of %2")
                               .arg(read.values[at] - read.values[at - 1])
                               .arg(step);
        }
    }
    return read;
}

// The highest point of the lines the legend names, in dollars (the marks'
// lines stand over the whole scale).
double HighestPoint(const QChart* chart) {
    double highest = 0;
    for (QAbstractSeries* series : chart->series()) {
        const QList<QLegendMarker*> markers = chart->legend()->markers(series);
        if (markers.isEmpty() || !markers.first()->isVisible()) {
            continue;
        }
        if (const auto* line = qobject_cast<const QLineSeries*>(series)) {
            for (const QPointF& point : line->points()) {
                highest = std::max(highest, point.y());
            }
        }
    }
    return highest;
}

}  // namespace

Q_DECLARE_METATYPE(Size)

class ScheduleChartTest : public WindowTest {
    Q_OBJECT

  private slots:
    void initTestCase() { SetUpApplication(); }
    void init() { openStepOne(Open::Hidden); }
    void cleanup() { closeStepOne(); }

    // The steps an axis takes for the room it has, worked out by hand: Qt
    // Charts needs a label's height (or width) and 8 px for each tick and
    // one more; the least round step that reaches the top in that many.
    void stepsForTheRoom_data() {
        QTest::addColumn<double>("room");
        QTest::addColumn<double>("label");
        QTest::addColumn<int>("steps");
        QTest::newRow("5 labels of 24 px in 140") << 140.0 << 16.0 << 3;
        QTest::newRow("4 labels of 24 px in 96") << 96.0 << 16.0 << 2;
        QTest::newRow("3 labels of 24 px in 72") << 72.0 << 16.0 << 1;
        QTest::newRow("too little room for 3") << 71.9 << 16.0 << 1;
        QTest::newRow("no room") << 0.0 << 16.0 << 1;
    }
    void stepsForTheRoom() {
        QFETCH(double, room);
        QFETCH(double, label);
        QFETCH(int, steps);
        QCOMPARE(StepsWithRoom(room, label), steps);
    }

    void dollarSteps_data() {
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("mostSteps");
        QTest::addColumn<QString>("labels");
        // $100,000 over 30 years at 5.5%: $104,403.22 of interest.
        QTest::newRow("room for 8")
            << 104403.22 << 8 << "$0 $20,000 $40,000 $60,000 $80,000 $100,000 $120,000";
        QTest::newRow("never more than 8")
            << 104403.22 << 20 << "$0 $20,000 $40,000 $60,000 $80,000 $100,000 $120,000";
        QTest::newRow("room for 3") << 104403.22 << 3 << "$0 $50,000 $100,000 $150,000";
        QTest::newRow("room for 1") << 104403.22 << 1 << "$0 $200,000";
        QTest::newRow("by 2.5") << 62000.0 << 3 << "$0 $25,000 $50,000 $75,000";
        QTest::newRow("a top on a tick") << 1000.0 << 8 << "$0 $200 $400 $600 $800 $1,000";
        QTest::newRow("no $2.50 steps") << 5.0 << 2 << "$0 $5";
        QTest::newRow("nothing to show") << 0.0 << 8 << "$0 $1";
        QTest::newRow("a trillion")
            << 1e12 << 8
            << "$0 $200,000,000,000 $400,000,000,000 $600,000,000,000 $800,000,000,000 "
               "$1,000,000,000,000";
    }
    void dollarSteps() {
        QFETCH(double, top);
        QFETCH(int, mostSteps);
        QFETCH(QString, labels);
        QStringList read;
        for (const auto& [at, label] : DollarTicks(top, mostSteps)) {
            read << label;
            QCOMPARE(at, DollarsOf(label).value_or(-1));
        }
        QCOMPARE(read.join(QLatin1Char(' ')), labels);
    }

    void yearSteps_data() {
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("mostSteps");
        QTest::addColumn<QString>("labels");
        QTest::newRow("15 by 2") << 15 << 10 << "0 2 4 6 8 10 12 14";
        QTest::newRow("7 by 1") << 7 << 10 << "0 1 2 3 4 5 6 7";
        QTest::newRow("25 in 4 steps") << 25 << 4 << "0 10 20";
        QTest::newRow("30 in 3 steps") << 30 << 3 << "0 10 20 30";
        QTest::newRow("40 in 2 steps") << 40 << 2 << "0 20 40";
        QTest::newRow("40 in 1 step") << 40 << 1 << "0 40";
        QTest::newRow("40 never in more than 10") << 40 << 40 << "0 5 10 15 20 25 30 35 40";
    }
    void yearSteps() {
        QFETCH(int, years);
        QFETCH(int, mostSteps);
        QFETCH(QString, labels);
        QStringList read;
        for (const auto& [at, label] : YearTicks(years, mostSteps)) {
            read << label;
            QCOMPARE(at, YearsOf(label).value_or(-1));
        }
        QCOMPARE(read.join(QLatin1Char(' ')), labels);
    }

    void everyAxisLabelWholeAndTrue_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("years");
        QTest::addColumn<Size>("size");
        const char* const sizes[] = {"opening size", "minimum size", "maximised",
                                     "printed before shown"};
        for (const char* amount : {"1000", "60000", "100000", "119273.68", "150000", "175000",
                                   "200000", "300000", "450000", "999999.99", "2000000"}) {
            for (const int years : {15, 25, 30}) {
                for (const Size size : {Size::Opening, Size::Minimum}) {
                    QTest::addRow("$%s over %d years, %s", amount, years,
                                  sizes[static_cast<int>(size)])
                        << QString::fromLatin1(amount) << years << size;
                }
            }
        }
        // The longest term; more room, as the user makes it; the chart in
        // the report.
        for (const char* amount : {"100000", "2000000"}) {
            for (const Size size : {Size::Opening, Size::Minimum, Size::Maximised, Size::Printed}) {
                QTest::addRow("$%s over 40 years, %s", amount, sizes[static_cast<int>(size)])
                    << QString::fromLatin1(amount) << 40 << size;
            }
        }
        for (const char* amount : {"100000", "300000"}) {
            for (const Size size : {Size::Maximised, Size::Printed}) {
                QTest::addRow("$%s over 30 years, %s", amount, sizes[static_cast<int>(size)])
                    << QString::fromLatin1(amount) << 30 << size;
            }
        }
    }
    void everyAxisLabelWholeAndTrue() {
        QFETCH(QString, amount);
        QFETCH(int, years);
        QFETCH(Size, size);
        PaidScheduleRequest request;
        request.loan.amount = amount.toStdString();
        request.loan.years = years;
        request.loan.aprEighths = 44;  // 5.5%
        LoanScheduleWindow window(step1.get(), *dialogs, request, QStringLiteral("Loan"));
        auto* view = window.findChild<QChartView*>();
        if (size == Size::Printed) {
            // The report holds a picture of the chart as it stands once
            // printed: read it then, before anything else happens.
            dialogs->answerPrinter(path(QStringLiteral("schedule.pdf")));
            window.mnuPrint_Click();
            QVERIFY(QFileInfo(path(QStringLiteral("schedule.pdf"))).size() > 0);
        } else {
            CentreOnScreen(&window);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(QTest::qWaitFor([view] { return view->isVisible(); }));
            if (size == Size::Minimum) {
                window.resize(window.minimumSize());
            } else if (size == Size::Maximised) {
                window.showMaximized();
            }
            for (int round = 0; round < 3; ++round) {
                QApplication::sendPostedEvents();
                QApplication::processEvents();
            }
        }
        QChart* chart = view->chart();
        QAbstractSeries* line = chart->series().value(0);
        QVERIFY(line != nullptr);
        const QRectF inView = view->mapToScene(view->viewport()->rect()).boundingRect();
        const Scale scale = ScaleOf(view);
        const Read dollars = ReadAxis(
            scale.dollars, DollarsOf,
            [&](qint64 value) { return chart->mapToPosition(QPointF(0, value), line).y(); },
            [](const QRectF& box) { return box.center().y(); },
            [](const QSizeF& extent) { return extent.height(); }, inView);
        const Read yearScale = ReadAxis(
            scale.years, YearsOf,
            [&](qint64 value) { return chart->mapToPosition(QPointF(value, 0), line).x(); },
            [](const QRectF& box) { return box.center().x(); },
            [](const QSizeF& extent) { return extent.width(); }, inView);
        QStringList faults = dollars.faults;
        for (const QString& fault : yearScale.faults) {
            faults << QStringLiteral("years: ") + fault;
        }
        // The dollar scale reaches over the highest line, by less than a
        // step; the year scale's last step ends the term or within it.
        if (dollars.values.size() >= 3) {
            const qint64 step = dollars.values[1];
            const double highest = HighestPoint(chart);
            if (!RoundStep(step)) {
                faults << QStringLiteral("a step of $%1").arg(step);
            }
            if (dollars.values.last() < highest || dollars.values.last() - step >= highest) {
                faults << QStringLiteral("the scale ends at $%1 for lines up to $%2")
                              .arg(dollars.values.last())
                              .arg(highest, 0, 'f', 2);
            }
        }
        if (yearScale.values.size() >= 3) {
            const qint64 step = yearScale.values[1];
            if (yearScale.values.last() > years || yearScale.values.last() + step <= years) {
                faults << QStringLiteral("years: the scale ends at %1 in steps of %2")
                              .arg(yearScale.values.last())
                              .arg(step);
            }
        }
        QStringList shown;
        for (const QList<Label>& labels : {scale.dollars, scale.years}) {
            for (const Label& label : labels) {
                shown << label.text;
            }
            shown << QStringLiteral("|");
        }
        QVERIFY2(faults.isEmpty(),
                 qPrintable(faults.join(QStringLiteral("; ")) + QStringLiteral(" (shown: ") +
                            shown.join(QLatin1Char(' ')) + QLatin1Char(')')));
    }
};

QTEST_MAIN(ScheduleChartTest)
#include "schedule_chart_test.moc"
