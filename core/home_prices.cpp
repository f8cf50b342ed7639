#include "core/home_prices.h"

#include "numbers/amount.h"
#include "numbers/annuity.h"
#include "numbers/number_format.h"
#include "numbers/number_parse.h"

namespace dwellwise {
namespace {

// An empty box counts as zero and shows it; a box of blanks is not empty.
std::string FilledAmount(const std::string& text) {
    return text.empty() ? FormatAmount(0) : text;
}

HomePriceResult Refused(HomePriceResult result, HomePriceStatus status, HomePriceBox focus) {
    result.status = status;
    result.focus = focus;
    return result;
}

}  // namespace

HomePriceResult CalculateHomePrices(const HomePriceInputs& inputs) {
    HomePriceResult result;
    result.taxes = FilledAmount(inputs.taxes);
    result.insurance = FilledAmount(inputs.insurance);
    result.downPayment = FilledAmount(inputs.downPayment);

    const double taxes = ReadAmount(result.taxes);
    const double insurance = ReadAmount(result.insurance);
    const double down = ReadAmount(result.downPayment);
    if (!IsCalculable(taxes)) {
        return Refused(result, HomePriceStatus::TooLarge, HomePriceBox::Taxes);
    }
    if (!IsCalculable(insurance)) {
        return Refused(result, HomePriceStatus::TooLarge, HomePriceBox::Insurance);
    }
    if (!IsCalculable(down)) {
        return Refused(result, HomePriceStatus::TooLarge, HomePriceBox::DownPayment);
    }

    // The principal-and-interest payment left at each end of the range.
    const double lowPayment = ReadAmount(inputs.lowerPayment) - taxes - insurance;
    const double highPayment = ReadAmount(inputs.upperPayment) - taxes - insurance;
    // Both ends are tested: with a mortgage ratio above 29 the upper end of
    // the range can be the smaller one. Zero passes.
    if (lowPayment < 0 || highPayment < 0) {
        return Refused(result, HomePriceStatus::ExceedsPayment, HomePriceBox::Taxes);
    }

    // The APR and the term come from the slider captions.
    const double ratePerMonth = ParseLeadingNumber(inputs.apr) * 0.01 / 12;
    const double months = ParseLeadingNumber(inputs.years) * 12;
    const double years = ParseNumber(inputs.years).value_or(ParseLeadingNumber(inputs.years));

    const double lowPrice = down + PresentValueFor(ratePerMonth, months, -lowPayment);
    const double highPrice = down + PresentValueFor(ratePerMonth, months, -highPayment);
    const double lowTotal = years * (lowPayment * 12);
    const double highTotal = years * (highPayment * 12);
    for (double shown : {lowPrice, highPrice, lowTotal, highTotal}) {
        if (!IsCalculable(shown)) {
            return Refused(result, HomePriceStatus::TooLarge, HomePriceBox::Taxes);
        }
    }

    result.lowerPrice = FormatDollars(lowPrice);
    result.upperPrice = FormatDollars(highPrice);
    result.lowerTotal = FormatDollars(lowTotal);
    result.upperTotal = FormatDollars(highTotal);
    return result;
}

}  // namespace dwellwise
