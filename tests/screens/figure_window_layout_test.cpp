// The loan schedule and What If on a small screen, once at a scale of 1 and
// once at 2 (ctest gives each run its screen): in every section, at the size
// the window opens at, at its minimum size and maximised, every text shown
// stands whole in its label, button, box, heading or cell, the chart's
// legend included, every box has room for the longest text it takes, each value stays beside its
// name, and the window with its frame stands inside the screen's available area.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <memory>

#include "core/loan_schedule.h"
#include "screens/schedule/loan_schedule_window.h"
#include "screens/what_if/what_if_window.h"
#include "window_kit/window_placement.h"
#include "window_test.h"

using namespace dwellwise;
using namespace dwellwise::testing;

namespace {

QString Describe(const QWidget* control) {
    return control->objectName() + QStringLiteral(" (") +
           QString::fromLatin1(control->metaObject()->className()) + QStringLiteral(")");
}

// A label's text as it reads on screen: rich text as plain, an access key's
// "&" dropped.
QString ShownLabelText(const QLabel* label) {
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    QString text = label->text();
    if (label->buddy() != nullptr) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    return text;
}

QString LabelMisfit(const QLabel* label) {
    const QString text = ShownLabelText(label);
    if (text.isEmpty()) {
        return {};
    }
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        return needed <= label->height() ? QString()
                                         : QStringLiteral("\"%1\" needs %2 px of height, has %3")
                                               .arg(text)
                                               .arg(needed)
                                               .arg(label->height());
    }
    const QFontMetrics metrics(label->font());
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    const int height = metrics.height() * static_cast<int>(text.count(QLatin1Char('\n')) + 1);
    if (width <= room.width() && height <= room.height()) {
        return {};
    }
    return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
        .arg(text)
        .arg(width)
        .arg(height)
        .arg(room.width())
        .arg(room.height());
}

// Headings, then every cell in the rows in view: each text at its width and
// with its line breaks as the delegate lays it out, against its cell.
QStringList TableMisfits(const QAbstractItemView* view) {
    QStringList faults;
    const QAbstractItemModel* model = view->model();
    const QRect shown = view->viewport()->rect();
    const auto* table = qobject_cast<const QTableView*>(view);
    if (table != nullptr) {
        const QHeaderView* header = table->horizontalHeader();
        if (header->length() > shown.width()) {
            faults << QStringLiteral("columns need %1 px, the table shows %2")
                          .arg(header->length())
                          .arg(shown.width());
        }
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QFontMetrics metrics(header->font());
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            const int room = header->sectionSize(column) - 2 * margin;
            // A heading broken onto lines: each line whole, all of them in
            // the header's height.
            for (const QString& line : heading.split(QLatin1Char('\n'))) {
                if (metrics.elidedText(line, Qt::ElideRight, room) != line) {
                    faults << QStringLiteral("heading \"%1\" cut at %2 px").arg(line).arg(room);
                }
            }
            const int lines = static_cast<int>(heading.count(QLatin1Char('\n'))) + 1;
            if (lines * metrics.height() > header->height()) {
                faults << QStringLiteral("heading \"%1\" needs %2 px of height, has %3")
                              .arg(heading)
                              .arg(lines * metrics.height())
                              .arg(header->height());
            }
        }
        if (table->verticalHeader()->length() > shown.height() &&
            !table->verticalScrollBar()->isVisible()) {
            faults << QStringLiteral("rows hidden below the table with no scroll bar");
        }
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QRect cell = view->visualRect(index);
            if (!cell.intersects(shown)) {
                continue;
            }
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.rect = cell;
            option.font = view->font();
            option.fontMetrics = QFontMetrics(option.font);
            option.features = table != nullptr && table->wordWrap() ? QStyleOptionViewItem::WrapText
                                                                    : QStyleOptionViewItem::None;
            const QSize needed = view->itemDelegateForIndex(index)->sizeHint(option, index);
            if (needed.width() > cell.width() || needed.height() > cell.height()) {
                faults << QStringLiteral("cell %1,%2 \"%3\" needs %4x%5, has %6x%7")
                              .arg(row)
                              .arg(column)
                              .arg(index.data().toString())
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(cell.width())
                              .arg(cell.height());
            }
        }
    }
    return faults;
}

// Qt Charts ends a text it cuts with "...".
QStringList ChartMisfits(const QChartView* chart) {
    QStringList faults;
    for (const QGraphicsItem* item : chart->scene()->items()) {
        QString text;
        if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item)) {
            text = rich->toPlainText();
        } else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item)) {
            text = simple->text();
        }
        if (item->isVisible() &&
            (text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026)))) {
            faults << QStringLiteral("\"%1\" cut").arg(text);
        }
    }
    return faults;
}

// Where a grid of the window lists names ("Loan:") with their values
// beside them, each value's text starts no further from its name's than the
// widest name and value would put it: spare width goes elsewhere.
QStringList ValuesApart(QWidget* window) {
    QStringList faults;
    for (const QGridLayout* grid : window->findChildren<QGridLayout*>()) {
        struct Pair {
            const QLabel* name;
            const QLabel* value;
        };
        QList<Pair> pairs;
        int widestName = 0;
        int widestValue = 0;
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QLayoutItem* left = grid->itemAtPosition(row, 0);
            const QLayoutItem* right = grid->itemAtPosition(row, 1);
            const auto* name = left != nullptr ? qobject_cast<QLabel*>(left->widget()) : nullptr;
            const auto* value = right != nullptr ? qobject_cast<QLabel*>(right->widget()) : nullptr;
            if (name == nullptr || value == nullptr || name == value || !name->isVisible() ||
                !name->text().endsWith(QLatin1Char(':')) || value->text().isEmpty()) {
                continue;
            }
            pairs.append(Pair{name, value});
            widestName = std::max(widestName, name->fontMetrics().horizontalAdvance(name->text()));
            widestValue =
                std::max(widestValue, value->fontMetrics().horizontalAdvance(value->text()));
        }
        for (const Pair& pair : pairs) {
            const int nameEnd =
                pair.name->x() + pair.name->fontMetrics().horizontalAdvance(pair.name->text());
            const int valueWidth = pair.value->fontMetrics().horizontalAdvance(pair.value->text());
            const int valueStart = pair.value->alignment() & Qt::AlignRight
                                       ? pair.value->geometry().right() - valueWidth
                                       : pair.value->x();
            const int allowed = widestName + widestValue + 2 * pair.name->fontMetrics().height();
            if (valueStart - nameEnd > allowed) {
                faults << QStringLiteral("\"%1\" stands %2 px after \"%3\", more than %4")
                              .arg(pair.value->text())
                              .arg(valueStart - nameEnd)
                              .arg(pair.name->text())
                              .arg(allowed);
            }
        }
    }
    return faults;
}

// A box's text against the room inside its frame, less the margin a line
// edit keeps at each side (2 px): what it holds now and, for a box of a
// limited length, the longest text it takes, in the font's widest digit.
QStringList BoxMisfits(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                               .marginsRemoved(box->textMargins());
    const int room = contents.width() - 2 * 2;
    const QFontMetrics metrics(box->font());
    QStringList texts{box->text()};
    if (box->maxLength() < 100) {
        QChar widest = QLatin1Char('0');
        for (char digit = '1'; digit <= '9'; ++digit) {
            if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest)) {
                widest = QLatin1Char(digit);
            }
        }
        texts << QString(box->maxLength(), widest);
    }
    QStringList faults;
    for (const QString& text : texts) {
        if (metrics.horizontalAdvance(text) > room) {
            faults << QStringLiteral("\"%1\" needs %2 px, the box shows %3")
                          .arg(text)
                          .arg(metrics.horizontalAdvance(text))
                          .arg(room);
        }
    }
    return faults;
}

// Every text the window shows now, checked against the room it has.
QStringList TextMisfits(QWidget* window) {
    QStringList faults;
    const auto add = [&faults](const QWidget* control, const QStringList& found) {
        for (const QString& fault : found) {
            faults << Describe(control) + QStringLiteral(": ") + fault;
        }
    };
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible()) {
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (const QString misfit = LabelMisfit(label); !misfit.isEmpty()) {
                add(label, {misfit});
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            const QSize needed = button->sizeHint();
            if (!button->text().isEmpty() &&
                (needed.width() > button->width() || needed.height() > button->height())) {
                add(button, {QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                                 .arg(button->text())
                                 .arg(needed.width())
                                 .arg(needed.height())
                                 .arg(button->width())
                                 .arg(button->height())});
            }
        } else if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
            add(box, BoxMisfits(box));
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(control)) {
            add(view, TableMisfits(view));
        } else if (const auto* chart = qobject_cast<const QChartView*>(control)) {
            add(chart, ChartMisfits(chart));
        }
    }
    return faults;
}

// The part of the window's contents in view as it opens: it starts at their
// top left corner, and every control in view stands whole across the view,
// so that nothing is read cut at the view's side (below the view, the
// contents scroll). Only where `mustFit` is false may the contents be wider
// than the view, and scroll sideways.
QStringList ViewMisfits(QWidget* window, bool mustFit) {
    QStringList faults;
    const auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("scrContents"));
    if (scroll == nullptr) {
        return {QStringLiteral("no scrolling area")};
    }
    for (const QScrollBar* bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()}) {
        if (bar->value() != bar->minimum()) {
            faults << QStringLiteral("opens scrolled %1 px %2")
                          .arg(bar->value() - bar->minimum())
                          .arg(bar->orientation() == Qt::Horizontal ? "sideways" : "down");
        }
    }
    const QWidget* view = scroll->viewport();
    const QWidget* contents = scroll->widget();
    if (contents->width() > view->width()) {
        if (!mustFit) {
            return faults;
        }
        faults << QStringLiteral("the contents are %1 px wide, the view %2: they scroll sideways")
                      .arg(contents->width())
                      .arg(view->width());
    }
    const QRect shown = view->rect();
    for (const QWidget* control : contents->findChildren<QWidget*>()) {
        // The controls a user reads or uses, not the pages that hold them.
        const bool leaf = qobject_cast<const QLabel*>(control) != nullptr ||
                          qobject_cast<const QAbstractButton*>(control) != nullptr ||
                          qobject_cast<const QLineEdit*>(control) != nullptr ||
                          qobject_cast<const QComboBox*>(control) != nullptr ||
                          qobject_cast<const QAbstractItemView*>(control) != nullptr;
        if (!leaf || !control->isVisible() ||
            control->parentWidget()->inherits("QAbstractItemView")) {
            continue;
        }
        QRect place(control->mapTo(view, QPoint(0, 0)), control->size());
        // A label on one line reads as far as its text goes, from its
        // left: a short heading in a long row is not cut.
        if (const auto* label = qobject_cast<const QLabel*>(control);
            label != nullptr && !label->wordWrap() && (label->alignment() & Qt::AlignLeft)) {
            const QString text = ShownLabelText(label);
            int width = 0;
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                width = std::max(width, label->fontMetrics().horizontalAdvance(line));
            }
            place.setWidth(std::min(place.width(), label->contentsMargins().left() +
                                                       label->margin() + width +
                                                       2 * label->frameWidth()));
        }
        if (place.intersects(shown) &&
            (place.left() < shown.left() || place.right() > shown.right())) {
            faults << QStringLiteral("%1 stands from %2 to %3 px across a view of %4")
                          .arg(Describe(control))
                          .arg(place.left())
                          .arg(place.right())
                          .arg(shown.width());
        }
    }
    return faults;
}

// Lets the layouts and the chart settle after a show or a resize.
void Settle() {
    for (int round = 0; round < 3; ++round) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

enum class Window { Schedule, WhatIf };
enum class Size { Default, Minimum, Maximised };

// Sixteen creditors with long names and the largest payments, on the
// largest income: the widest texts the debts table can hold.
Worksheet SixteenLongLines() {
    Worksheet sheet = DefaultWorksheet();
    sheet.income = "9999999999";
    int n = 0;
    for (CreditorLine& line : sheet.lines) {
        line.description = "Credit Union Auto Loan " + std::to_string(10 + n++);
        line.payment = "99999999";
    }
    return sheet;
}

}  // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Size)
Q_DECLARE_METATYPE(dwellwise::Worksheet)

class FigureWindowLayoutTest : public WindowTest {
    Q_OBJECT

  private slots:
    void initTestCase() {
        SetUpApplication();
        // The loan programs offer their schedules as in the program.
        SetProgramScheduleOpener(
            [](QWidget*, Dialogs&, const ProgramRow&, const WhatIfRequest&) {});
        // The run's screen is the small one ctest gives it; on a large one
        // this test could not tell a window that fits from one that does not.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.width() <= 1024 && area.height() <= 700,
                 qPrintable(QStringLiteral("screen of %1x%2 logical pixels")
                                .arg(area.width())
                                .arg(area.height())));
    }
    void init() { openStepOne(Open::Hidden); }
    void cleanup() { closeStepOne(); }

    void everyTextWholeAndTheWindowOnScreen_data() {
        QTest::addColumn<Window>("kind");
        QTest::addColumn<int>("section");  // By month, By year; What If's tabs
        QTest::addColumn<Worksheet>("sheet");
        QTest::addColumn<Size>("size");
        QTest::addColumn<QString>("cash");  // for the loan programs
        // The schedule as paid with every column and summary line it can
        // have: extras, taxes, insurance, HOA dues and PMI.
        QTest::addColumn<bool>("paid");
        const char* const sizes[] = {"default", "minimum", "maximised"};
        for (Size size : {Size::Default, Size::Minimum, Size::Maximised}) {
            const char* sizeName = sizes[static_cast<int>(size)];
            const char* const periods[] = {"by month", "by year", "by calendar year"};
            for (int section = 0; section < 2; ++section) {
                QTest::addRow("schedule, %s, %s", periods[section], sizeName)
                    << Window::Schedule << section << Worksheet() << size << QString() << false;
            }
            for (int section = 0; section < 3; ++section) {
                QTest::addRow("schedule as paid, %s, %s", periods[section], sizeName)
                    << Window::Schedule << section << Worksheet() << size << QString() << true;
            }
            const char* const sections[] = {"debts to clear", "scenarios", "full monthly cost",
                                            "loan programs"};
            for (int section = 0; section < 4; ++section) {
                // With cash, every program's figures and notes.
                QTest::addRow("what if, %s, %s", sections[section], sizeName)
                    << Window::WhatIf << section << DefaultWorksheet() << size << "25000" << false;
                QTest::addRow("what if, %s, sixteen long lines, %s", sections[section], sizeName)
                    << Window::WhatIf << section << SixteenLongLines() << size << "25000" << false;
            }
            // Without it, the sentence saying it is needed over the
            // programs' names.
            QTest::addRow("what if, loan programs without cash, %s", sizeName)
                << Window::WhatIf << 3 << DefaultWorksheet() << size << "" << false;
        }
    }
    void everyTextWholeAndTheWindowOnScreen() {
        QFETCH(Window, kind);
        QFETCH(int, section);
        QFETCH(Worksheet, sheet);
        QFETCH(Size, size);
        QFETCH(QString, cash);
        QFETCH(bool, paid);

        std::unique_ptr<QDialog> window;
        if (kind == Window::Schedule) {
            PaidScheduleRequest request;
            request.loan.amount = "200000";
            request.loan.years = 30;
            request.loan.aprEighths = 48;  // 6%
            if (paid) {
                request.loan.extraMonthly = "100";
                request.loan.halfEveryTwoWeeks = true;
                request.firstPayment = PaymentMonth{2027, 9};
                request.taxes = "1250.55";
                request.insurance = "199.99";
                request.hoa = "450";
                request.mortgageInsurance = MortgageInsuranceChoice::ConventionalPmi;
                request.pmiRate = "0.55";
                request.price = "215000";
            }
            window = std::make_unique<LoanScheduleWindow>(
                step1.get(), *dialogs, request,
                QStringLiteral("Loan of $200,000.00 at 6% for 30 years"));
            const char* const periods[] = {"optByMonth", "optByYear", "optByCalendarYear"};
            window->findChild<QRadioButton*>(QLatin1String(periods[section]))->click();
        } else {
            WhatIfRequest request;
            request.sheet = sheet;
            request.hoa = "150";
            request.pmiRate = "1";
            request.programs.cash = cash.toStdString();
            window = std::make_unique<WhatIfWindow>(step1.get(), *dialogs, request);
            window->findChild<QTabWidget*>(QStringLiteral("tabSections"))->setCurrentIndex(section);
        }
        // As ShowModal places it, without its event loop.
        CentreOnScreen(window.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QSize room = RoomOnScreen(window.get());
        QVERIFY2(window->minimumWidth() <= room.width() && window->minimumHeight() <= room.height(),
                 qPrintable(QStringLiteral("minimum %1x%2 on a screen with room for %3x%4")
                                .arg(window->minimumWidth())
                                .arg(window->minimumHeight())
                                .arg(room.width())
                                .arg(room.height())));
        if (size == Size::Default) {
            Settle();
            // On a screen of 1024 logical pixels the built-in worksheet's
            // figures are in view whole across the window; only larger
            // figures, or a smaller screen, scroll sideways.
            const bool mustFit =
                window->screen()->availableGeometry().width() >= 1024 &&
                (kind == Window::Schedule || sheet.income == DefaultWorksheet().income);
            QStringList inView = ViewMisfits(window.get(), mustFit);
            // The cash typed in after the window opened: the figures come,
            // the page scrolls up and down, and still not sideways.
            if (kind == Window::WhatIf && cash.isEmpty()) {
                auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtCash"));
                box->setFocus(Qt::OtherFocusReason);
                QTest::keyClicks(box, QStringLiteral("25000"));
                Settle();
                for (const QString& fault : ViewMisfits(window.get(), mustFit)) {
                    inView << QStringLiteral("with the cash typed: ") + fault;
                }
            }
            QVERIFY2(inView.isEmpty(), qPrintable(QStringLiteral("as it opens at %1x%2:\n  ")
                                                      .arg(window->width())
                                                      .arg(window->height()) +
                                                  inView.join(QStringLiteral("\n  "))));
        } else if (size == Size::Minimum) {
            window->resize(window->minimumSize());
        } else if (size == Size::Maximised) {
            window->showMaximized();
        }
        Settle();

        const QRect area = window->screen()->availableGeometry();
        QVERIFY2(area.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("frame at %1,%2 %3x%4 on an area at %5,%6 %7x%8")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(area.x())
                                .arg(area.y())
                                .arg(area.width())
                                .arg(area.height())));
        const QStringList faults = TextMisfits(window.get()) + ValuesApart(window.get());
        QVERIFY2(
            faults.isEmpty(),
            qPrintable(QStringLiteral("at %1x%2:\n  ").arg(window->width()).arg(window->height()) +
                       faults.join(QStringLiteral("\n  "))));
    }

    // The columns and summary lines that come with typing make the window
    // grow with them, from the size it opens at or from its minimum size:
    // the window with its frame stays inside the screen's available area,
    // every text still stands whole at its minimum size, and where the
    // screen has the room the contents do not scroll sideways.
    void typingGrowsTheWindowOnTheScreen_data() {
        QTest::addColumn<bool>("fromMinimum");
        QTest::newRow("from the size it opens at") << false;
        QTest::newRow("from its minimum size") << true;
    }
    void typingGrowsTheWindowOnTheScreen() {
        QFETCH(bool, fromMinimum);
        PaidScheduleRequest request;
        request.loan.amount = "200000";
        request.loan.years = 30;
        request.loan.aprEighths = 48;
        LoanScheduleWindow window(step1.get(), *dialogs, request, QStringLiteral("Loan"));
        CentreOnScreen(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (fromMinimum) {
            window.resize(window.minimumSize());
        }
        Settle();
        for (const auto& [box, text] :
             {std::pair{"txtExtraMonthly", "1000"}, std::pair{"txtTaxes", "1250.55"},
              std::pair{"txtInsurance", "199.99"}, std::pair{"txtHoa", "450"}}) {
            window.findChild<QLineEdit*>(QLatin1String(box))->setText(QLatin1String(text));
        }
        window.findChild<QComboBox*>(QStringLiteral("cboMortgageInsurance"))->setCurrentIndex(1);
        window.findChild<QLineEdit*>(QStringLiteral("txtPmiRate"))->setText(QStringLiteral("0.5"));
        window.findChild<QLineEdit*>(QStringLiteral("txtPrice"))->setText(QStringLiteral("220000"));
        window.findChild<QLineEdit*>(QStringLiteral("txtExtraYearly"))
            ->setText(QStringLiteral("2500.50"));
        Settle();
        const QRect area = window.screen()->availableGeometry();
        QVERIFY2(area.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("frame at %1,%2 %3x%4 on an area at %5,%6 %7x%8")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(area.x())
                                .arg(area.y())
                                .arg(area.width())
                                .arg(area.height())));
        window.resize(window.minimumSize());
        Settle();
        const QStringList faults = TextMisfits(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
        const QWidget* contents = window.findChild<QWidget*>(QStringLiteral("contents"));
        const auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("scrContents"));
        if (contents->minimumSizeHint().width() + scroll->verticalScrollBar()->width() <=
            RoomOnScreen(&window).width()) {
            QVERIFY2(!scroll->horizontalScrollBar()->isVisible(),
                     qPrintable(QStringLiteral("the contents need %1 px, the window is %2 wide")
                                    .arg(contents->minimumSizeHint().width())
                                    .arg(window.width())));
        }
    }
};

QTEST_MAIN(FigureWindowLayoutTest)
#include "figure_window_layout_test.moc"
