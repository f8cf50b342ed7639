#include "core/what_if/loan_programs.h"
