#include "core/what_if/loan_programs.h"

namespace dwellwise {

// Placeholder until the solve lands: every request needs the cash.
LoanProgramsResult CompareLoanPrograms(const LoanProgramsRequest&) {
    return {};
}

}  // namespace dwellwise
