// The test programs' precompiled headers: the code's, and the test framework's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cmake/precompiled_code.h"
