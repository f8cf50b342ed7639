// The report File > Print prints for the What If window: the values used,
// then each section with its tables, whose heading rows repeat on every
// page.
#pragma once

#include <QString>

#include "core/what_if/what_if_comparison.h"

namespace dwellwise {

QString WhatIfReportHtml(const WhatIfRequest& request, const WhatIfComparison& comparison);

}  // namespace dwellwise
