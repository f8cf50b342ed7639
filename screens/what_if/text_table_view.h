// The What If window's tables and sentences: a TextTable of the core shown
// in a QTableWidget, and the sizing rules that keep every row and column in
// view, so that the page scrolls rather than a table.
#pragma once

#include <QString>
#include <initializer_list>

#include "core/text_table.h"

class QLabel;
class QTableWidget;

namespace dwellwise {

/// A read-only table named `name` for tests and `accessibleName` for
/// assistive tools, with the table keys, that never scrolls itself.
QTableWidget* MakeTable(const char* name, const QString& accessibleName);

/// Fills `view` with `table`; figures are right-aligned, words left; the
/// marked cell is bold and says so to assistive tools.
void Fill(QTableWidget* view, const TextTable& table);

/// The table exactly as tall as its rows.
void FitHeight(QTableWidget* view);

/// The table at least as wide as its columns, a stretched one at the width
/// of its texts; where none is stretched, no wider either.
void FitWidth(QTableWidget* view, bool stretched);

/// Spare width goes to the columns given (the names), each at least as
/// wide as its texts; the others keep the width of their texts. Called
/// right after Fill, which leaves each column at the width of its texts.
void StretchColumns(QTableWidget* view, std::initializer_list<int> columns);

/// The columns from `first` on as wide as their widest figure or word
/// and at least `leastCharacters` characters, their texts and headings
/// broken between words onto more lines; the table as wide as its columns.
/// Assistive tools read each heading whole.
void WrapColumns(QTableWidget* view, int first, int leastCharacters);

/// A range in a cell ("$176,121.76 to $202,540.03") on two lines, broken
/// after "to": its column as wide as the wider line.
void WrapRanges(QTableWidget* view);

/// A sentence of figures that Tab stops on, so that a screen reader reads it
/// and the keyboard can select and copy it.
QLabel* Sentence(const char* name, const QString& accessibleName);

}  // namespace dwellwise
