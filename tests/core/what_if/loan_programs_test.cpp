#include "core/what_if/loan_programs.h"

#include <gtest/gtest.h>
