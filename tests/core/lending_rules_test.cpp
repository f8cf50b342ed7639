#include "core/lending_rules.h"

#include <gtest/gtest.h>
