#include "screens/schedule/summary_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "screens/schedule/schedule_note.h"
#include "window_kit/control_table.h"
#include "window_kit/text.h"

namespace dwellwise {

namespace {

// Where a summary line stands in the grid: its row and which pair of
// columns (0: the first name and figure, 1: the second).
struct LinePlace {
    int row = 0;
    int pair = 0;
};

bool IsLoansOwn(SummaryLineId id) {
    return id <= SummaryLineId::InterestSaved;
}

// The places of `lines`, by their ids: the loan's own lines down the first
// pair, in their order; what the schedule as paid adds down the second, the
// payoff's month beside the years it is paid off after and the month
// without the extras on the row below, the others in the rows left free in
// order; then two to a row under both pairs.
std::vector<LinePlace> PlaceLines(const std::vector<SummaryLine>& lines) {
    std::vector<LinePlace> places(lines.size());
    int rows = 0;
    int payoffRow = -1;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (IsLoansOwn(lines[line].id)) {
            if (lines[line].id == SummaryLineId::PaidOffAfter) {
                payoffRow = rows;
            }
            places[line] = {rows++, 0};
        }
    }
    std::vector<bool> taken(static_cast<std::size_t>(rows), false);
    int nextRow = 0;
    int overflow = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const SummaryLineId id = lines[line].id;
        if (IsLoansOwn(id)) {
            continue;
        }
        int row = -1;
        if (payoffRow >= 0 && id == SummaryLineId::PaidOffIn) {
            row = payoffRow;
        } else if (payoffRow >= 0 && payoffRow + 1 < rows &&
                   id == SummaryLineId::PaidOffWithoutExtrasIn) {
            row = payoffRow + 1;
        }
        if (row >= 0 && !taken[static_cast<std::size_t>(row)]) {
            taken[static_cast<std::size_t>(row)] = true;
            places[line] = {row, 1};
            continue;
        }
        while (nextRow < rows && taken[static_cast<std::size_t>(nextRow)]) {
            ++nextRow;
        }
        if (nextRow < rows) {
            taken[static_cast<std::size_t>(nextRow)] = true;
            places[line] = {nextRow, 1};
            continue;
        }
        places[line] = {rows + overflow / 2, overflow % 2};
        ++overflow;
    }
    return places;
}

}  // namespace

SummaryPanel::SummaryPanel(QWidget* parent) : QGroupBox(QStringLiteral("Summary"), parent) {
    auto* layout = new QVBoxLayout(this);
    grid_ = new QGridLayout();
    // A gap between the two pairs of names and figures; spare width goes
    // after the figures, so that each stays beside its name.
    grid_->setColumnMinimumWidth(2, 24);
    grid_->setColumnStretch(5, 1);
    layout->addLayout(grid_);
    for (std::size_t line = 0; line < SummaryLines(ScheduleSummary{}).size(); ++line) {
        addLine();
    }
    note_ = MakeScheduleNote(this, "lblTotalNote");
    note_->setTextFormat(Qt::AutoText);
    layout->addWidget(note_);
    notes_ = MakeScheduleNote(this, "lblPaidNotes");
    layout->addWidget(notes_);
}

void SummaryPanel::addLine() {
    auto* name = new QLabel(this);
    QLabel* value = MakeFigureLabel(this, QString());
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Tab stops on it, as on What If's figures, so that a screen reader
    // reads it as the focus arrives and the keyboard can select and copy
    // it; selectable text alone takes the focus only from a click.
    value->setFocusPolicy(Qt::StrongFocus);
    // Read in the summary's order, before the boxes, however late it is made.
    if (!lines_.empty()) {
        setTabOrder(lines_.back().second, value);
    }
    lines_.emplace_back(name, value);
}

void SummaryPanel::showLines(const std::vector<SummaryLine>& lines, const QString& totalNote,
                             const QStringList& notes) {
    const std::vector<LinePlace> places = PlaceLines(lines);
    const int ownRows = static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [](const SummaryLine& line) { return IsLoansOwn(line.id); }));
    while (lines_.size() < lines.size()) {
        addLine();
    }
    // Tab reads the figures as the eye does: the first pair of columns
    // down, then the second, then the rows under them across.
    std::vector<std::pair<std::tuple<int, int, int>, QLabel*>> reading;
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        auto [nameLabel, value] = lines_[line];
        grid_->removeWidget(nameLabel);
        grid_->removeWidget(value);
        const bool used = line < lines.size();
        nameLabel->setVisible(used);
        value->setVisible(used);
        if (!used) {
            value->setObjectName(QString());
            continue;
        }
        const QString name = FromUtf8(lines[line].name);
        nameLabel->setText(name + QLatin1Char(':'));
        value->setObjectName(QStringLiteral("lbl") + name);
        // Apart from the box of the same figure ("Taxes a month").
        value->setAccessibleName(name + QStringLiteral(" in the summary"));
        value->setText(FromUtf8(lines[line].value));
        const LinePlace place = places[line];
        grid_->addWidget(nameLabel, place.row, 3 * place.pair);
        grid_->addWidget(value, place.row, 3 * place.pair + 1);
        const bool below = place.row >= ownRows;
        reading.emplace_back(
            below ? std::tuple{2, place.row, place.pair} : std::tuple{place.pair, place.row, 0},
            value);
    }
    std::sort(reading.begin(), reading.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t at = 1; at < reading.size(); ++at) {
        setTabOrder(reading[at - 1].second, reading[at].second);
    }
    note_->setText(totalNote);
    notes_->setText(notes.join(QLatin1Char('\n')));
    notes_->setVisible(!notes.isEmpty());
}

}  // namespace dwellwise
