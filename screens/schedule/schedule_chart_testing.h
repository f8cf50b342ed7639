// The scale of the schedule chart's axes, declared apart from the chart so
// that its tests can check the steps against figures worked out by hand.
// Only the chart and its tests include this.
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace dwellwise {

/// An axis's ticks: where each stands and what it reads.
using AxisTicks = std::vector<std::pair<double, QString>>;

/// How many steps an axis's labels have room for, `room` px along it and
/// each label `label` px across that way (the tallest label's height, the
/// widest's width). Qt Charts gives each label of an axis its length
/// divided by its ticks and one more, less 4 px of padding on each side,
/// and draws a label that does not fit there as "..." alone; the axis's
/// length is at least `room`. At least 1: an axis always reads its start
/// and its end.
int StepsWithRoom(double room, double label);

/// The year axis of a term: whole years only, in the least of 1, 2, 5, 10
/// or 20 years that takes at most `mostSteps` steps (never more than 10),
/// from 0 ("0", "5", ... "30"); the term itself ends the axis, so 15 years
/// by 2 read "0", "2", ... "14". Where no such step fits, "0" and the term.
AxisTicks YearTicks(int years, int mostSteps);

/// The dollar axis from $0 to the first tick at or over `top` dollars, in
/// the least step of 1, 2, 2.5 or 5 times a power of ten in whole dollars
/// that takes at most `mostSteps` steps (never more than 8), grouped as the
/// program writes amounts: "$0", "$50,000", ... "$250,000". Without a top,
/// "$0" and "$1".
AxisTicks DollarTicks(double top, int mostSteps);

}  // namespace dwellwise
