#include "core/what_if/loan_program_table.h"
