/*
 * Turns a table view's selection into tab-separated clipboard text and takes Tab out of cell
 * navigation. UseTableKeys sets up the view and hangs a TableCopy filter on it; on the copy key
 * the filter hands the model and the selected indexes to TabSeparatedCells, which builds the text
 * afresh from the model.
 */
#include "window_kit/table_keys.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <set>

#include "window_kit/table_keys_testing.h"

namespace dwellwise {

namespace {

QString OneLine(QString text) {
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = QLatin1Char(' ');
        }
    }
    return text;
}

// Copies the view's selection on Ctrl+C. The view's own copy takes the
// current cell alone, with no heading.
class TableCopy final : public QObject {
  public:
    explicit TableCopy(QAbstractItemView* view) : QObject(view), view_(view) {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != view_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Copy) || view_->model() == nullptr ||
            view_->selectionModel() == nullptr) {
            return false;
        }
        QGuiApplication::clipboard()->setText(
            TabSeparatedCells(*view_->model(), view_->selectionModel()->selectedIndexes()));
        // Consumed here, or the view's own copy would run next and replace this text.
        return true;
    }

  private:
    QAbstractItemView* view_;
};

}  // namespace

QString TabSeparatedCells(const QAbstractItemModel& model, const QModelIndexList& cells) {
    // The sets sort and drop duplicates, so the order of selection has no effect: cells (2,3) and
    // (0,1) give rows 0 and 2 over columns 1 and 3, with (0,3) and (2,1) left empty.
    std::set<int> rows;
    std::set<int> columns;
    std::set<std::pair<int, int>> chosen;
    for (const QModelIndex& cell : cells) {
        // Row and column numbers of another model's index would pick unrelated cells here.
        if (!cell.isValid() || cell.model() != &model) {
            continue;
        }
        rows.insert(cell.row());
        columns.insert(cell.column());
        chosen.emplace(cell.row(), cell.column());
    }
    if (chosen.empty()) {
        return {};
    }
    QStringList lines;
    QStringList headings;
    for (int column : columns) {
        headings << OneLine(model.headerData(column, Qt::Horizontal).toString());
    }
    lines << headings.join(QLatin1Char('\t'));
    for (int row : rows) {
        QStringList fields;
        for (int column : columns) {
            fields << (chosen.count({row, column}) != 0
                           ? OneLine(model.index(row, column).data().toString())
                           : QString());
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    // Spreadsheets take a line break after the last row as the end of it.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void UseTableKeys(QAbstractItemView* view) {
    view->setTabKeyNavigation(false);
    // Only the modes that rule out several cells are replaced; a multi or contiguous selection
    // mode stays as set.
    if (view->selectionMode() == QAbstractItemView::SingleSelection ||
        view->selectionMode() == QAbstractItemView::NoSelection) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // The view is the filter's parent and deletes it.
    new TableCopy(view);
}

}  // namespace dwellwise
