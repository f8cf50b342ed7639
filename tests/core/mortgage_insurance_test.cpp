#include "core/mortgage_insurance.h"

#include <gtest/gtest.h>
