// The physics module's precompiled headers: the code's, and the physics library's.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "cmake/precompiled_code.h"
