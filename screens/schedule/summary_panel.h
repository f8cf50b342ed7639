// SummaryPanel: the schedule window's "Summary": its lines as a name and a
// figure each, in two pairs of columns laid out by which figure each line
// gives (its id), never by its wording, and the notes under them. Each
// figure is a Tab stop, read in the summary's order, named "<name> in the
// summary" apart from the box of the same figure.
#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/schedule/schedule_summary.h"

class QGridLayout;
class QLabel;

namespace dwellwise {

class SummaryPanel final : public QGroupBox {
    Q_OBJECT
  public:
    /// The panel with a figure for each of the loan's own lines
    /// (SummaryLines), made first so that they come first in the focus
    /// order, as in the summary.
    explicit SummaryPanel(QWidget* parent = nullptr);

    /// Shows `lines` (PaidSummaryLines), the note on the total (rich text)
    /// and the notes under it, one a line. The loan's own lines go down the
    /// first pair of columns, what the schedule as paid adds down the
    /// second, with the month the loan is paid off in beside the years it
    /// is paid off after and the month without the extras below it; once
    /// both pairs are full, the rest go two to a row under them.
    void showLines(const std::vector<SummaryLine>& lines, const QString& totalNote,
                   const QStringList& notes);

  private:
    void addLine();

    QGridLayout* grid_ = nullptr;
    // The lines' name and figure labels, as many as have been shown at
    // most; those not in use are hidden.
    std::vector<std::pair<QLabel*, QLabel*>> lines_;
    QLabel* note_ = nullptr;
    QLabel* notes_ = nullptr;
};

}  // namespace dwellwise
