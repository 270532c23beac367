/*
 * Registers Everything once, so data files can name it as a component.
 */
#include "tests/fuzz/fuzz_components.h"

namespace fuzz {
RC_REGISTER_COMPONENT(Everything);
}  // namespace fuzz
