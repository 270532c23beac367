/*
 * Works out the opacity and flags that nested canvas groups give an object, either one step at a
 * time as a layout walk descends or by climbing from a single object.
 */
#include "engine/ui/canvas_group.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(CanvasGroup);

GroupState Combine(const GroupState& outer, const CanvasGroup& group) {
  const float alpha = Math::Clamp01(group.alpha);
  if (group.ignoreParentGroups) return {alpha, group.interactable, group.blocksRaycasts};
  return {outer.alpha * alpha, outer.interactable && group.interactable,
          outer.blocksRaycasts && group.blocksRaycasts};
}

GroupState GroupStateOf(const GameObject& object) {
  // Collected from the object upwards, then folded from the outermost group that counts.
  std::vector<const CanvasGroup*> groups;
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    const GameObject& go = t->gameObject();
    const RectTransform* rt = go.GetComponent<RectTransform>();
    const CanvasGroup* g = rt ? Enabled(rt->Node().group) : go.GetComponent<CanvasGroup>();
    if (!g || !g->IsEnabled()) continue;
    groups.push_back(g);
    // The group that ignores its parents is already in the list, so its own settings still count.
    if (g->ignoreParentGroups) break;
  }
  GroupState state;
  // Combine takes the outer state first, hence the reverse order; alphas 0.5 and 0.5 give 0.25.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    state = Combine(state, **it);
  return state;
}

}  // namespace engine::ui
