// What assistive tools read where Qt's own accessible interfaces read
// something else than the user sees, and notes announced as they appear.
//
// A slider gives its position, where the window's label shows a value made
// from it (an APR slider's position 44, in eighths, is "5.5"). The windows
// say here what it should read as; an interface that does so takes the
// place of Qt's own for the control, at once. (Choice boxes are named by
// what they take in choice_names.h.)
#pragma once

#include <QString>
#include <functional>

class QLabel;
class QScrollBar;

namespace dwellwise {

/// The slider's value, for assistive tools, is `shown` of its position: the
/// text its label shows ("5.5"), also as a number; its least, largest and
/// step are read the same way, and a value set by a tool is taken to the
/// position that shows it. Nothing visible changes.
void SpeakValueAs(QScrollBar* slider, std::function<QString(int position)> shown);

/// Tells assistive tools that `note` now says something the user should
/// hear at once (the figures wait for a box): its text becomes its
/// accessible description, with the description's change and an alert
/// sent for it. Qt 6.4's bridge to the Linux accessibility bus passes the
/// description's change on and drops the alert, which other platforms
/// present.
void Announce(QLabel* note);

}  // namespace dwellwise
