#include "screens/what_if/text_table_view.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

#include "core/what_if/what_if_tables.h"
#include "window_kit/control_table.h"
#include "window_kit/table_keys.h"
#include "window_kit/text.h"

namespace dwellwise {
namespace {

// The width of each column's widest text and heading.
int ContentsWidth(const QTableWidget* view, int column) {
    // QTableView hides the measure that QAbstractItemView offers.
    const auto* items = static_cast<const QAbstractItemView*>(view);
    return std::max(items->sizeHintForColumn(column),
                    view->horizontalHeader()->sectionSizeHint(column));
}

}  // namespace

QTableWidget* MakeTable(const char* name, const QString& accessibleName) {
    auto* table = new QTableWidget();
    table->setObjectName(QString::fromLatin1(name));
    table->setAccessibleName(accessibleName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
    table->verticalHeader()->hide();
    // Keyboard users move from cell to cell with the arrows; Tab leaves.
    UseTableKeys(table);
    // Each table shows all its rows and columns (FitHeight, FitWidth); the
    // page scrolls where the window is smaller.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

// Fills `view` with `table`; numbers are right-aligned, names left; the
// marked cell is bold and says so to assistive tools.
void Fill(QTableWidget* view, const TextTable& table) {
    view->clear();
    view->setColumnCount(static_cast<int>(table.header.size()));
    view->setRowCount(static_cast<int>(table.rows.size()));
    QStringList header;
    for (const std::string& name : table.header) {
        header << FromUtf8(name);
    }
    view->setHorizontalHeaderLabels(header);
    // A column of names under an empty heading reads as the figures it
    // names, so that a screen reader announces every column by a heading.
    for (int column = 0; column < header.size(); ++column) {
        if (header.at(column).isEmpty()) {
            view->horizontalHeaderItem(column)->setData(Qt::AccessibleTextRole,
                                                        QStringLiteral("Figure"));
        }
    }
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        const std::vector<std::string>& row = table.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const std::string& cell = row[static_cast<std::size_t>(c)];
            auto* item = new QTableWidgetItem(FromUtf8(cell));
            item->setTextAlignment(IsFigureCell(cell) ? Qt::AlignRight | Qt::AlignVCenter
                                                      : Qt::AlignLeft | Qt::AlignVCenter);
            if (r == table.markedRow && c == table.markedColumn) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setBackground(view->palette().highlight().color().lighter(170));
                item->setData(Qt::AccessibleTextRole,
                              QStringLiteral("Current term and APR: ") + item->text());
            }
            view->setItem(r, c, item);
        }
    }
    view->resizeColumnsToContents();
    view->resizeRowsToContents();
}

// The table exactly as tall as its rows: all of them show, and the space
// below goes to the page, which scrolls where the window is lower.
void FitHeight(QTableWidget* view) {
    int height = view->horizontalHeader()->sizeHint().height() + 2 * view->frameWidth();
    for (int r = 0; r < view->rowCount(); ++r) {
        height += view->rowHeight(r);
    }
    view->setFixedHeight(height);
}

// The table at least as wide as its columns, a stretched one at the width
// of its texts; where none is stretched, no wider either.
void FitWidth(QTableWidget* view, bool stretched) {
    int width = 2 * view->frameWidth();
    for (int column = 0; column < view->columnCount(); ++column) {
        width += view->horizontalHeader()->sectionResizeMode(column) == QHeaderView::Stretch
                     ? ContentsWidth(view, column)
                     : view->columnWidth(column);
    }
    view->setMinimumWidth(width);
    view->setMaximumWidth(stretched ? QWIDGETSIZE_MAX : width);
}

// Spare width goes to the columns given (the names), each at least as wide
// as its texts; the others keep the width of their texts. Fill has just
// left every column at the width of its texts, so the cells are not
// measured again.
void StretchColumns(QTableWidget* view, std::initializer_list<int> columns) {
    int width = 2 * view->frameWidth();
    for (int column = 0; column < view->columnCount(); ++column) {
        width += view->columnWidth(column);
    }
    for (int column : columns) {
        view->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    view->setMinimumWidth(width);
    view->setMaximumWidth(columns.size() > 0 ? QWIDGETSIZE_MAX : width);
}

void WrapColumns(QTableWidget* view, int first, int leastCharacters) {
    QHeaderView* header = view->horizontalHeader();
    // Measured in the fonts they are shown in, which come with polishing.
    view->ensurePolished();
    header->ensurePolished();
    const QFontMetrics cellMetrics(view->font());
    const QFontMetrics headingMetrics(header->font());
    const int cellMargin =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const int headingMargin =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const auto words = [](const QString& text) {
        return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    const auto* items = static_cast<const QAbstractItemView*>(view);
    for (int column = first; column < view->columnCount(); ++column) {
        int width = cellMetrics.averageCharWidth() * leastCharacters + cellMargin;
        // A cell shows its column's width less the grid line.
        const int grid = view->showGrid() ? 1 : 0;
        for (int row = 0; row < view->rowCount(); ++row) {
            const QTableWidgetItem* item = view->item(row, column);
            if (item == nullptr) {
                continue;
            }
            // A figure is never broken, and is measured as the cell lays it
            // out; words may be broken between.
            if (IsFigureCell(Utf8(item->text()))) {
                width = std::max(width,
                                 items->sizeHintForIndex(view->indexFromItem(item)).width() + grid);
                continue;
            }
            for (const QString& word : words(item->text())) {
                width = std::max(width, cellMetrics.horizontalAdvance(word) + cellMargin + grid);
            }
        }
        QTableWidgetItem* heading = view->horizontalHeaderItem(column);
        if (heading == nullptr) {
            view->setColumnWidth(column, width);
            continue;
        }
        const QString whole = heading->text();
        // A word's advance is rounded to whole pixels: one more keeps the
        // word whole where its exact width has a fraction more.
        for (const QString& word : words(whole)) {
            width = std::max(width, headingMetrics.horizontalAdvance(word) + headingMargin + 1);
        }
        // The heading's lines, each as long as the column lets it be.
        QStringList lines;
        QString line;
        for (const QString& word : words(whole)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() &&
                headingMetrics.horizontalAdvance(longer) + headingMargin >= width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
        heading->setText(lines.join(QLatin1Char('\n')));
        heading->setData(Qt::AccessibleTextRole, whole);
        view->setColumnWidth(column, width);
    }
    view->resizeRowsToContents();
    FitWidth(view, false);
}

// A range in a grid cell ("$176,121.76 to $202,540.03") stands on two lines,
// broken after "to": its column as wide as the wider line.
void WrapRanges(QTableWidget* view) {
    const int margin =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int column = 1; column < view->columnCount(); ++column) {
        int width = view->horizontalHeader()->sectionSizeHint(column);
        for (int row = 0; row < view->rowCount(); ++row) {
            const QTableWidgetItem* item = view->item(row, column);
            if (item == nullptr) {
                continue;
            }
            const QFontMetrics metrics(item->data(Qt::FontRole).isValid() ? item->font()
                                                                          : view->font());
            const QString text = item->text();
            const qsizetype split = text.indexOf(QStringLiteral(" to "));
            // The first line measured with the space after "to", which the
            // line keeps: a little room for the layout's rounding.
            const int needed = split < 0 ? metrics.horizontalAdvance(text)
                                         : std::max(metrics.horizontalAdvance(text.left(split + 4)),
                                                    metrics.horizontalAdvance(text.mid(split + 4)));
            width = std::max(width, needed + margin + 1);
        }
        view->setColumnWidth(column, width);
    }
    view->resizeRowsToContents();
}

QLabel* Sentence(const char* name, const QString& accessibleName) {
    auto* label = MakeFigureLabel(nullptr, accessibleName);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab stops on it, so that a screen reader reads it as the focus
    // arrives and the keyboard can select and copy it.
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

}  // namespace dwellwise
