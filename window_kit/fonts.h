// The fonts the windows ask for by name ("Arial", "Times New Roman",
// "MS Sans Serif", "Lucida Handwriting"), mapped onto installed look-alikes.
#pragma once

#include <QFont>

namespace dwellwise {

/// Registers substitutes for the named fonts; call once after QApplication.
void InstallFontSubstitutes();

/// A font by family, point size (fractions allowed: 9.75), bold, italic.
QFont NamedFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

}  // namespace dwellwise
