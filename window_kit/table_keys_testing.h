// The text Ctrl+C copies from a table, declared apart from the table's keys
// so that their tests can check it for any cells. Only the table's keys and
// their tests include this.
#pragma once

#include <QModelIndexList>
#include <QString>

class QAbstractItemModel;

namespace dwellwise {

/// The cells given, as UseTableKeys copies them: a line of the column
/// headings, then a line per row that has a given cell, each over the
/// columns that have one (a cell not given is left empty), in the model's
/// order. Tabs and line breaks inside a text become spaces, so that every
/// line stays one row. Empty when no cell is given.
QString TabSeparatedCells(const QAbstractItemModel& model, const QModelIndexList& cells);

}  // namespace dwellwise
