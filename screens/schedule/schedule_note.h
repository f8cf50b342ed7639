// A note of the schedule window, shared by its parts: plain text that
// wraps within the room it is given.
#pragma once

#include <QLabel>
#include <QLatin1String>

namespace dwellwise {

inline QLabel* MakeScheduleNote(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace dwellwise
