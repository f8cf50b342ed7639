/*
 * Sorts a command's arguments into option values and plain words, then reads the strict number
 * forms those values may take. SortCommandWords runs first and hands back views into the caller's
 * strings, so those strings must outlive the result. WholeNumber and AprEighths then turn a view
 * into a number by integer arithmetic alone, giving nothing for text they do not take, while
 * AmountRefusal only explains a refusal and converts nothing. Text repeated in a message passes
 * through QuotedArgument.
 */
#include "cli/argument_text.h"

#include <algorithm>
#include <cstdint>

#include "core/loan_terms.h"
#include "numbers/utf8.h"

namespace dwellwise {

std::string QuotedArgument(std::string_view text) {
    std::string quoted = "\"";
    const std::string_view rest = AppendVisible(text, kLongestArgumentShown, quoted);
    quoted += '"';
    // The dots go outside the quotes, so a cut argument differs from one that itself ends in
    // "...".
    if (!rest.empty()) {
        quoted += "...";
    }
    return quoted;
}

CommandWords SortCommandWords(const std::vector<std::string>& arguments,
                              std::span<const CommandOption> options, std::size_t mostWords,
                              std::string_view usage) {
    CommandWords sorted;
    sorted.values.resize(options.size());
    // The result keeps the words and values sorted so far, so callers must test `wrong` before
    // using them.
    const auto wrong = [&sorted](std::string line) {
        sorted.wrong = std::move(line);
        return sorted;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        const auto option =
            optionsEnded ? options.end()
                         : std::find_if(options.begin(), options.end(),
                                        [&](const CommandOption& o) { return o.name == argument; });
        if (option == options.end()) {
            if (!optionsEnded && argument.size() > 2 && argument.substr(0, 2) == "--") {
                return wrong("unknown option " + QuotedArgument(argument) +
                             "; usage: " + std::string(usage));
            }
            if (sorted.words.size() == mostWords) {
                return wrong("unexpected argument " + QuotedArgument(argument) +
                             "; usage: " + std::string(usage));
            }
            sorted.words.push_back(argument);
            continue;
        }
        std::optional<std::string_view>& value =
            sorted.values[static_cast<std::size_t>(option - options.begin())];
        // A switch stores an empty text, so has_value(), not emptiness, tells that an option was
        // already given.
        if (value.has_value()) {
            return wrong(std::string(argument) + " is given twice");
        }
        if (option->value.empty()) {
            value = std::string_view();
            continue;
        }
        // An option, or the end of the options, where the value should be
        // means the value was left out.
        if (i + 1 == arguments.size() || std::string_view(arguments[i + 1]).starts_with("--")) {
            return wrong(std::string(argument) + " needs " + std::string(option->needs));
        }
        // Stepping past the value keeps the loop from sorting it again as a word. A value with a
        // single dash, such as "-5", gets through here.
        value = arguments[++i];
    }
    return sorted;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::int64_t DigitsValue(std::string_view digits, std::int64_t cap) {
    std::int64_t value = 0;
    for (const char c : digits) {
        // Once at `cap` the value stays there, however many digits follow. `cap` must not be
        // negative, and ten times it plus 9 must fit in 64 bits.
        value = std::min(cap, value * 10 + (c - '0'));
    }
    return value;
}

std::optional<int> WholeNumber(std::string_view text, int lowest, int highest) {
    if (!AllDigits(text)) {
        return std::nullopt;
    }
    // One above `highest` is enough to mark a number as too large: with 40, "4000" goes 4, 40, 41,
    // 41 and is refused. Widening first keeps the addition from overflowing an int.
    const std::int64_t value = DigitsValue(text, std::int64_t{highest} + 1);
    if (value < lowest || value > highest) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> AprEighths(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Either side of the point may be empty, but not both: "6." reads as 6, "." is refused. A
    // second point lands in the fraction and fails the digit test.
    if ((whole.empty() && fraction.empty()) || (!whole.empty() && !AllDigits(whole)) ||
        (!fraction.empty() && !AllDigits(fraction))) {
        return std::nullopt;
    }
    // An eighth is 0.125, so the fraction, without its trailing zeros, has
    // at most three digits and a whole number of 125 thousandths.
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    if (fraction.size() > 3) {
        return std::nullopt;
    }
    std::int64_t thousandths = DigitsValue(fraction, 1000);
    // Scales by the missing places: "5" becomes 500 thousandths, so "6.5" gives 48 + 4 = 52
    // eighths.
    for (std::size_t i = fraction.size(); i < 3; ++i) {
        thousandths *= 10;
    }
    if (thousandths % 125 != 0) {
        return std::nullopt;
    }
    const std::int64_t eighths =
        DigitsValue(whole, kAprSlider.maximum) * 8 + static_cast<int>(thousandths / 125);
    if (eighths < kAprSlider.minimum || eighths > kAprSlider.maximum) {
        return std::nullopt;
    }
    return static_cast<int>(eighths);
}

std::optional<std::string> AmountRefusal(const std::string& what, std::string_view text) {
    if (text.empty()) {
        return what + " is empty";
    }
    const std::size_t mark = text.find_first_of("$,&");
    if (mark != std::string_view::npos) {
        return what + " " + QuotedArgument(text) + " has a \"" + text[mark] +
               "\": write amounts without \"$\", \",\" or \"&\", such as 1234.50";
    }
    return std::nullopt;
}

}  // namespace dwellwise
