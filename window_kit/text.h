// Texts between the core (UTF-8 std::string) and the windows (QString), and
// the title the program's windows share.
#pragma once

#include "window_kit/version.h"

#include <QString>
#include <string>
#include <string_view>

namespace dwellwise {

/// The title of the splash, the step windows, the payment calculator and
/// the debt ratio dialog, and the About box's product line.
inline const QString kProgramTitle = QStringLiteral("Dwellwise " DWELLWISE_VERSION);

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string Utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace dwellwise
