// MeasuredHeader: the column headings of a table that keep their size hint
// while the headings, their font and the style stay as they were measured.
// Qt's own header measures the text of every heading again each time a
// column is resized or the rows are counted anew, and a table view asks it
// for its size each time: a table of figures does both many times over
// while its window opens.
#pragma once

#include <QFont>
#include <QHeaderView>
#include <QList>
#include <QSize>
#include <QStringList>

class QStyle;

namespace dwellwise {

class MeasuredHeader final : public QHeaderView {
    Q_OBJECT
  public:
    /// Horizontal headings that can be clicked and are highlighted with the
    /// selection, as those a QTableView makes for itself.
    explicit MeasuredHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;

  private:
    // What the hint depends on, as sectionSizeFromContents measures it.
    struct Shape {
        QStringList headings;
        QList<bool> hidden;  // a hidden heading is not measured
        QFont font;
        const QStyle* style = nullptr;
        int dotsPerInch = 0;
        bool sortIndicator = false;
        bool operator==(const Shape&) const = default;
    };
    Shape shape() const;

    mutable Shape measured_;
    mutable QSize hint_;
};

}  // namespace dwellwise
