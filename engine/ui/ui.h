#pragma once
// Everything a game script needs from the UI module. A canvas in a data file:
//
//   {"name": "Hud", "components": [
//      {"type": "Canvas", "sortingOrder": 1},
//      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
//       "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
//    "children": [
//      {"name": "Pause", "components": [
//         {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
//          "anchoredPosition": [-20, -20], "sizeDelta": [96, 96]},
//         {"type": "Image", "sprite": "ui/button", "imageType": "Sliced", "color": "#202430d0"},
//         {"type": "Button", "onClick": [{"target": "Panel", "component": "PanelScript",
//                                         "method": "PauseEnable"}]}]}]}
//
// (a RectTransform is added where a Canvas or a graphic has none). Scenarios click and drag
// with ui_simulate.h; the frame hook is UiSystem.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_simulate.h"
#include "engine/ui/ui_system.h"
