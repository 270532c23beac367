/*
 * Registers Recorder in one source file, so including its header never repeats it.
 */
#include "recorder.h"

namespace uitest {
RC_REGISTER_COMPONENT(Recorder);
}
