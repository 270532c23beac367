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
  const LayoutElement* e = rt ? Enabled(rt->Node().element) : nullptr;
  return !(e && e->ignoreLayout);
}

namespace {
template <class Get>
float Resolve(const std::vector<ILayoutElement*>& elements, Get get, float fallback) {
  int bestPriority = -1000000;
  float best = fallback;
  bool any = false;
  for (ILayoutElement* e : elements) {
    const float v = get(e);
    if (v < 0) continue;
    const int p = e->LayoutPriority();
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

LayoutSizes LayoutCache::Sizes(GameObject& object, int axis) {
  if (const Entry& known = entries_[&object]; known.known[axis]) return known.sizes[axis];

  // The providers: the graphic (images, texts), a layout group and a LayoutElement.
  std::vector<ILayoutElement*> elements;
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
    const UiNode& node = rt->Node();
    if (Graphic* g = Enabled(node.graphic))
      if (auto* e = dynamic_cast<ILayoutElement*>(g)) elements.push_back(e);
    if (auto* layout = Enabled(node.layout)) elements.push_back(layout);
    if (auto* element = Enabled(node.element)) elements.push_back(element);
  }
  // Asking may recurse into children (a layout group's sizes); entries of the map stay put.
  LayoutSizes s;
  s.min = Resolve(
      elements, [&](ILayoutElement* e) { return e->MinSize(axis, *this); }, 0.0f);
  s.preferred = std::max(
      s.min, Resolve(
                 elements, [&](ILayoutElement* e) { return e->PreferredSize(axis, *this); }, 0.0f));
  s.flexible = Resolve(
      elements, [&](ILayoutElement* e) { return e->FlexibleSize(axis, *this); }, 0.0f);
  Entry& entry = entries_[&object];
  entry.known[axis] = true;
  entry.sizes[axis] = s;
  return s;
}

}  // namespace engine::ui
