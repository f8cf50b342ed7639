// The report File > Print prints for the What If window: the values used,
// then each section with its tables, whose heading rows repeat on every
// page. The debts, the scenarios, the full cost and the loan programs each
// begin a page, so that a table that fits a page is on one; on paper the
// debts table shows each change under its figure, to keep to the page's
// width.
#pragma once

#include <QString>

#include "core/what_if/what_if_comparison.h"

namespace dwellwise {

QString WhatIfReportHtml(const WhatIfRequest& request, const WhatIfComparison& comparison);

}  // namespace dwellwise
