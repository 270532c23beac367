/*
 * Registers Probe from one source file rather than from its header.
 */
#include "probe.h"

#include <gtest/gtest.h>

namespace enginetest {
RC_REGISTER_COMPONENT(Probe);
}
