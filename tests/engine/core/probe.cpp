#include <gtest/gtest.h>

#include "probe.h"

namespace enginetest {
RC_REGISTER_COMPONENT(Probe);
}
