// The term and APR sliders of the Step 3 window and the payment calculator:
// their ranges, starting positions and the captions beside them, which are
// what the calculations read.
#pragma once

#include <string>

namespace dwellwise {

struct SliderRange {
    int minimum;
    int maximum;
    int start;
};

/// Whole years.
inline constexpr SliderRange kYearsSlider{1, 40, 30};
/// Eighths of a percent: 1 to 22 percent; it starts at 5.5 percent, which
/// is 5.5 times its minimum.
inline constexpr SliderRange kAprSlider{8, 176, 44};
static_assert(kAprSlider.start * 2 == kAprSlider.minimum * 11, "5.5 times the minimum");

/// The years caption for a slider position: "30".
std::string YearsText(int position);

/// The APR caption for a slider position in eighths: 8 -> "1", 9 -> "1.125",
/// 44 -> "5.5", 176 -> "22".
std::string AprText(int position);

/// The term and the APR as the figure windows name them beside their
/// figures: "30 years", "1 year"; "5.5%".
std::string TermCaption(int years);
std::string AprCaption(int aprEighths);

}  // namespace dwellwise
