/*
 * Keeps a size hint beside a snapshot of what it was measured from, measuring again only when a
 * fresh snapshot differs.
 */
#include "window_kit/measured_header.h"

#include <QAbstractItemModel>

namespace dwellwise {

MeasuredHeader::MeasuredHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
}

MeasuredHeader::Shape MeasuredHeader::shape() const {
    Shape now{{}, {}, font(), style(), logicalDpiY(), isSortIndicatorShown()};
    if (const QAbstractItemModel* headings = model()) {
        // These are logical indexes, so moving columns about leaves the snapshot equal.
        for (int section = 0; section < count(); ++section) {
            now.headings << headings->headerData(section, orientation()).toString();
            now.hidden << isSectionHidden(section);
        }
    }
    return now;
}

QSize MeasuredHeader::sizeHint() const {
    Shape now = shape();
    // hint_ starts out invalid, so the first call measures.
    if (!hint_.isValid() || !(now == measured_)) {
        hint_ = QHeaderView::sizeHint();
        measured_ = std::move(now);
    }
    return hint_;
}

}  // namespace dwellwise
