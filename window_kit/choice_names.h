// What assistive tools hear of a choice box (QComboBox). On Linux, Qt
// names a combo box by its current item, whatever accessible name it was
// given: a reader hears "February" or "None" and not what the box takes.
// Here a combo box with an accessible name is named by it, and its current
// item is its value, as for any other input.
#pragma once

namespace dwellwise {

/// From now on, every combo box given an accessible name is named by it,
/// with its current item as its value, its list of items as its child and
/// opening that list as its action. Combo boxes already asked for keep what
/// they had; call it before making them. Once in a run; calling it again
/// does nothing.
void NameChoicesByWhatTheyTake();

}  // namespace dwellwise
