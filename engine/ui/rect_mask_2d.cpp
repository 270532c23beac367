/*
 * Registers the mask component; its lifecycle hooks are defined inline.
 */
#include "engine/ui/rect_mask_2d.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(RectMask2D);

}  // namespace engine::ui
