// The keys of a table of figures in a window: Tab and Shift+Tab leave the
// table for the next or previous control (a 30-year schedule would
// otherwise hold the focus for 2,160 cells), the arrows move within it,
// Ctrl+A selects the whole table and Ctrl+C copies the selected cells as a
// spreadsheet takes them.
#pragma once

class QAbstractItemView;

namespace dwellwise {

/// Gives `view` the keys above: Tab no longer moves from cell to cell, the
/// selection may span the table, and Ctrl+C puts the selected cells on the
/// clipboard as tab-separated text: a line of the column headings, then a
/// line per row that has a selected cell, each over the columns that have
/// one (a cell not selected is left empty), in the model's order. Tabs and
/// line breaks inside a text become spaces, so that every line stays one
/// row. With nothing selected the text is empty.
void UseTableKeys(QAbstractItemView* view);

}  // namespace dwellwise
