#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Describe(Fields& f) {
  f.Field("ignoreLayout", ignoreLayout);
  f.Field("minWidth", minWidth);
  f.Field("minHeight", minHeight);
  f.Field("preferredWidth", preferredWidth);
  f.Field("preferredHeight", preferredHeight);
  f.Field("flexibleWidth", flexibleWidth);
  f.Field("flexibleHeight", flexibleHeight);
  f.Field("layoutPriority", layoutPriority);
}

bool TakesPartInLayout(const GameObject& object) {
  if (!object.ActiveSelf()) return false;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  return !rt || TakesPartInLayout(*rt);
}

bool TakesPartInLayout(const RectTransform& rect) {
  if (!rect.gameObject().ActiveSelf()) return false;
  const LayoutElement* e = Enabled(rect.Node().element);
  return !(e && e->ignoreLayout);
}

namespace {
// Passes are numbered across all caches, so an answer stamped by one cache's pass is never
// taken for another's (0 is "never asked").
unsigned g_lastPass = 0;

// The highest priority with an opinion (a value of 0 or more) wins, the largest among equals.
float Resolve(const LayoutSizes* sizes, const int* priorities, int count,
              float LayoutSizes::*member) {
  int bestPriority = 0;
  float best = 0.0f;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const float v = sizes[i].*member;
    if (v < 0) continue;
    const int p = priorities[i];
    if (!any || p > bestPriority) {
      bestPriority = p;
      best = v;
      any = true;
    } else if (p == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}
}  // namespace

void LayoutCache::Clear() {
  pass_ = ++g_lastPass;
  if (pass_ == 0) pass_ = ++g_lastPass;  // wrapped: 0 stays "never asked"
}

LayoutSizes LayoutCache::Sizes(GameObject& object, int axis) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return Sizes(*rt, axis);
  return {};
}

LayoutSizes LayoutCache::Sizes(RectTransform& rect, int axis) {
  if (pass_ == 0) Clear();
  if (const LayoutSizes* known = rect.CachedSizes(pass_, axis)) return *known;

  // The providers: the graphic (images, texts), a layout group and a LayoutElement. Asking may
  // recurse into children (a layout group's sizes).
  ILayoutElement* elements[3];
  int count = 0;
  const UiNode& node = rect.Node();
  if (Enabled(node.graphic) && node.graphicSizes) elements[count++] = node.graphicSizes;
  if (auto* layout = Enabled(node.layout)) elements[count++] = layout;
  if (auto* element = Enabled(node.element)) elements[count++] = element;
  LayoutSizes answers[3];
  int priorities[3];
  for (int i = 0; i < count; ++i) {
    answers[i] = elements[i]->Sizes(axis, *this);
    priorities[i] = elements[i]->LayoutPriority();
  }
  LayoutSizes s;
  s.min = Resolve(answers, priorities, count, &LayoutSizes::min);
  s.preferred = std::max(s.min, Resolve(answers, priorities, count, &LayoutSizes::preferred));
  s.flexible = Resolve(answers, priorities, count, &LayoutSizes::flexible);
  rect.StoreSizes(pass_, axis, s);
  return s;
}

}  // namespace engine::ui
