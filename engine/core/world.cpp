/*
 * Runs the lifecycle of a tree of objects: creating, awakening, starting, updating, copying and
 * destroying them. Objects are owned by one list, while the roots, the update order, the start
 * queue and the awake backlog hold plain pointers into it, so destruction must clear those before
 * memory is freed. A component goes through Awake, OnEnable and Start, and only started, active
 * ones get the update phases. Building a tree suspends Awake so that callbacks see it complete.
 * Destroy requests wait in a queue until FlushDestroys, which also removes the null slots that
 * destruction leaves in the component lists.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_traits.h"
#include "engine/core/log.h"

namespace engine {

World::World(bool isTemplateStore) : isTemplateStore_(isTemplateStore) {}

World::~World() {
  // Tear down without lifecycle calls: the engine is going away.
  components_.clear();
  pendingStart_.clear();
  objects_.clear();
}

// Runs one callback and logs whatever it throws, so a failing component does not stop the loop
// that called it. Callers set their state flags before dispatching, so a callback that throws
// still counts as having run.
template <class Fn>
void World::Dispatch(Component* c, const char* phase, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("Error in ") + c->TypeName() + "." + phase + " on " + c->Name() + ": " +
               e.what());
  } catch (...) {
    Log::Error(std::string("Unknown error in ") + c->TypeName() + "." + phase + " on " + c->Name());
  }
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> go(new GameObject());
  go->world_ = this;
  go->name_ = std::move(name);
  auto t = std::make_unique<Transform>();
  t->gameObject_ = go.get();
  go->transform_ = t.get();
  go->ownedTransform_ = std::move(t);
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  // A parent from another world is ignored and the object becomes a root here instead.
  if (parent && &parent->gameObject().world() == this) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
    raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  } else {
    roots_.push_back(raw);
    raw->activeInHierarchy_ = true;
  }
  // Queued at creation rather than at the first component, so the backlog follows creation order.
  if (awakeSuspended_ > 0 && !isTemplateStore_) awakeBacklog_.push_back(raw);
  return raw;
}

// An active object's component awakens at once. On an inactive object it only takes its place in
// the update order, and PropagateActive awakens it later.
void World::OnComponentAttached(Component* c) {
  if (isTemplateStore_) return;
  components_.push_back(c);
  GameObject* go = &c->gameObject();
  if (!go->activeInHierarchy_) return;
  if (awakeSuspended_ > 0) {
    // The object may be queued already by CreateObject or by an earlier component, and must be
    // processed only once.
    if (std::find(awakeBacklog_.begin(), awakeBacklog_.end(), go) == awakeBacklog_.end())
      awakeBacklog_.push_back(go);
    return;
  }
  Awaken(c);
  // Checked after Awake, which may have disabled or destroyed the component.
  if (c->enabled_ && !c->destroying_) NotifyEnable(c);
}

void World::Awaken(Component* c) {
  if (c->awoken_ || c->destroying_) return;
  // Set before the call, so that activity changes made inside Awake cannot run it a second time.
  c->awoken_ = true;
  Dispatch(c, "Awake", [c] { c->Awake(); });
}

// Together with NotifyDisable keeps OnEnable and OnDisable strictly alternating through
// enableNotified_, however often the state is reported. The first enable also queues Start;
// startQueued_ stays set while the component waits, so toggling it does not queue it twice.
void World::NotifyEnable(Component* c) {
  if (c->enableNotified_ || c->destroying_) return;
  c->enableNotified_ = true;
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.push_back(c);
  }
  Dispatch(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::NotifyDisable(Component* c) {
  if (!c->enableNotified_) return;
  c->enableNotified_ = false;
  Dispatch(c, "OnDisable", [c] { c->OnDisable(); });
}

// Suspensions nest by counting, and only the outermost ResumeAwake processes the backlog.
void World::SuspendAwake() {
  ++awakeSuspended_;
}

void World::ResumeAwake() {
  if (--awakeSuspended_ > 0) return;
  if (isTemplateStore_) return;  // templates never run: they are only copied
  std::vector<GameObject*> backlog;
  // Taking the list away first lets an Awake that instantiates something fill and resume a backlog
  // of its own without disturbing this loop.
  backlog.swap(awakeBacklog_);
  // Awake for the whole batch first would be another valid order; per object, Awake then
  // OnEnable of each component, in creation order, is what templates rely on.
  for (std::size_t i = 0; i < backlog.size(); ++i) {
    GameObject* go = backlog[i];
    // Objects that are inactive now are dropped from the batch; their components awaken when
    // PropagateActive turns them on.
    if (go->destroying_ || !go->activeInHierarchy_) continue;
    // Iterates over a copy, because Awake may add components and so reallocate the object's own
    // list.
    std::vector<Component*> comps;
    for (auto& c : go->components_)
      comps.push_back(c.get());
    for (Component* c : comps) {
      if (go->destroying_) break;
      Awaken(c);
      if (c->enabled_ && go->activeInHierarchy_) NotifyEnable(c);
    }
  }
}

void World::OnActiveChanged(GameObject* go) {
  bool parentActive =
      go->transform_->parent_ ? go->transform_->parent_->gameObject().activeInHierarchy_ : true;
  PropagateActive(go, parentActive);
}

// Recomputes the effective state from the parent's state and the object's own flag, then passes it
// down. The walk stops where nothing changes: switching on a child of an inactive parent gives
// false again, so neither it nor its descendants are touched.
void World::PropagateActive(GameObject* go, bool parentActive) {
  bool now = parentActive && go->activeSelf_;
  if (now == go->activeInHierarchy_) return;
  go->activeInHierarchy_ = now;
  // An object still in the backlog only has its flag updated; ResumeAwake reads that flag and
  // makes the calls.
  if (!isTemplateStore_ &&
      !(awakeSuspended_ > 0 &&
        std::find(awakeBacklog_.begin(), awakeBacklog_.end(), go) != awakeBacklog_.end())) {
    std::vector<Component*> comps;
    for (auto& c : go->components_)
      comps.push_back(c.get());
    for (Component* c : comps) {
      if (now) {
        Awaken(c);
        if (c->enabled_ && go->activeInHierarchy_) NotifyEnable(c);
      } else {
        NotifyDisable(c);
        // Deactivating an object stops its coroutines, whereas disabling a single component
        // through OnEnabledChanged leaves them running.
        routines_.StopAll(c);
      }
    }
  }
  // Copied because callbacks may reparent or create children. The flag is read again for each
  // child, since a callback may have switched this object back.
  std::vector<Transform*> children = go->transform_->children_;
  for (Transform* child : children)
    PropagateActive(&child->gameObject(), go->activeInHierarchy_);
}

void World::OnEnabledChanged(Component* c) {
  if (isTemplateStore_ || !c->gameObject().activeInHierarchy_ || c->destroying_) return;
  if (awakeSuspended_ > 0) return;  // handled when the batch resumes
  Awaken(c);
  if (c->enabled_)
    NotifyEnable(c);
  else
    NotifyDisable(c);
}

// Expects parent_ to hold the new parent already. roots_ changes only when the object gains its
// first parent or loses its last one, and an object with no old parent must be listed there.
// Moving under a parent with another active state triggers the enable or disable calls.
void World::OnParentChanged(GameObject* go, Transform* oldParent) {
  Transform* parent = go->transform_->parent_;
  if (!oldParent && parent) roots_.erase(std::find(roots_.begin(), roots_.end(), go));
  if (oldParent && !parent) roots_.push_back(go);
  PropagateActive(go, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Component*> waiting;
  // Start may enable or create components; those join the list and start in this pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // Null marks a component destroyed while it was waiting.
    if (!c) continue;
    if (c->IsActiveAndEnabled()) {
      // Set before Start runs, so Start is called once even if it throws.
      c->started_ = true;
      c->startQueued_ = false;
      Dispatch(c, "Start", [c] { c->Start(); });
    } else if (!c->destroying_) {
      // Disabled or inactive components stay queued for a later pass, with startQueued_ still set.
      waiting.push_back(c);
    }
  }
  pendingStart_.swap(waiting);
}

void World::RunFixedUpdate() {
  // The count is fixed at the start, so components added during the pass wait for the next one.
  // Indexing survives a reallocation, and destroyed components leave null slots rather than
  // shifting the rest.
  for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->noFixedUpdate_ && c->started_ && c->IsActiveAndEnabled())
      Dispatch(c, "FixedUpdate", [c] { c->FixedUpdate(); });
  }
}

void World::RunUpdate() {
  for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->noUpdate_ && c->started_ && c->IsActiveAndEnabled())
      Dispatch(c, "Update", [c] { c->Update(); });
  }
  const TimeState& time = Engine::Current().TimeData();
  // Timers and then coroutines run after every Update of the frame, so they see its results.
  timers_.Run(time.time);
  routines_.ResumeFrame(time);
}

void World::RunLateUpdate() {
  for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->noLateUpdate_ && c->started_ && c->IsActiveAndEnabled())
      Dispatch(c, "LateUpdate", [c] { c->LateUpdate(); });
  }
}

void World::RunAfterFixedStep() {
  routines_.ResumeFixedUpdate(Engine::Current().TimeData());
}
void World::RunEndOfFrame() {
  routines_.ResumeEndOfFrame(Engine::Current().TimeData());
}

// Only queues the target with its due time; FlushDestroys does the work. With game time at 10 and
// a delay of 2.5 it is due at 12.5, and a negative delay counts as zero.
void World::Destroy(Object* target, float delay) {
  if (!target || !target->IsAlive()) return;
  double now = Engine::HasCurrent() ? Engine::Current().TimeData().time : 0.0;
  // The life token lets the flush tell whether the target has died in the meantime without
  // touching the pointer.
  destroyQueue_.push_back({target, target->LifeToken(), now + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* target) {
  if (!target || !target->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    DestroyObjectNow(go);
  } else if (auto* t = dynamic_cast<Transform*>(target)) {
    Log::Error("A Transform cannot be destroyed; destroy its object instead (" + t->Name() + ")");
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    DestroyComponentNow(c);
  }
}

// OnDisable comes first, then OnDestroy, and the latter only if Awake ran. Setting destroying_
// between them keeps Awaken and NotifyEnable from reviving the component.
void World::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  if (!isTemplateStore_) NotifyDisable(c);
  c->destroying_ = true;
  if (c->awoken_) Dispatch(c, "OnDestroy", [c] { c->OnDestroy(); });
  // After OnDestroy, so coroutines and timers started there are stopped as well.
  routines_.StopAll(c);
  timers_.Cancel(c);
  auto slot = std::find(components_.begin(), components_.end(), c);
  // The slot is cleared, not erased, because an update pass may be indexing this list;
  // FlushDestroys compacts it.
  if (slot != components_.end()) {
    *slot = nullptr;
    hasNullSlots_ = true;
  }
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  c->EndLife();
  GameObject* go = &c->gameObject();
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  // Erasing the owning pointer frees the component, so c must not be used after this.
  if (it != list.end()) list.erase(it);
}

// Works in two steps: all callbacks run while the whole tree is still in memory, and only then is
// anything released.
void World::DestroyObjectNow(GameObject* go) {
  if (go->destroying_) return;
  std::vector<GameObject*> tree;
  NotifyDestroyTree(go, tree);
  ReleaseTree(go, tree);
}

// Collects the tree, parents before children, and makes the calls. For A with child B the order is
// OnDisable on A, OnDisable and OnDestroy on B, then OnDestroy on A, so a parent outlasts its
// children. Children already being destroyed are skipped.
void World::NotifyDestroyTree(GameObject* go, std::vector<GameObject*>& tree) {
  go->destroying_ = true;
  tree.push_back(go);
  if (!isTemplateStore_)
    for (auto& c : go->components_)
      NotifyDisable(c.get());
  std::vector<Transform*> children = go->transform_->children_;
  for (Transform* child : children)
    if (!child->gameObject().destroying_) NotifyDestroyTree(&child->gameObject(), tree);
  for (auto& c : go->components_) {
    Component* raw = c.get();
    raw->destroying_ = true;
    if (raw->awoken_) Dispatch(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
  }
}

void World::ReleaseTree(GameObject* root, const std::vector<GameObject*>& tree) {
  // One pass over the world's lists for the whole tree, so destroying a large tree stays
  // linear in the size of the world.
  for (GameObject* go : tree) {
    for (auto& c : go->components_) {
      Component* raw = c.get();
      routines_.StopAll(raw);
      timers_.Cancel(raw);
      raw->EndLife();
    }
  }
  for (auto& slot : components_)
    if (slot && slot->gameObject().destroying_) {
      slot = nullptr;
      hasNullSlots_ = true;
    }
  for (auto& slot : pendingStart_)
    if (slot && slot->gameObject().destroying_) slot = nullptr;
  // Only the root of the tree has to be unlinked from outside; the links within the tree vanish
  // with its objects.
  Transform* parent = root->transform_->parent_;
  if (parent) {
    auto& siblings = parent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), root->transform_));
  } else {
    auto it = std::find(roots_.begin(), roots_.end(), root);
    if (it != roots_.end()) roots_.erase(it);
  }
  // Life ends for the whole tree before any memory is freed, and the final erase depends on it: it
  // removes objects that are both marked and no longer alive.
  for (GameObject* go : tree) {
    go->transform_->EndLife();
    go->EndLife();
  }
  if (!awakeBacklog_.empty())
    awakeBacklog_.erase(std::remove_if(awakeBacklog_.begin(), awakeBacklog_.end(),
                                       [](GameObject* o) { return o->destroying_; }),
                        awakeBacklog_.end());
  // Objects of the tree are exactly the ones marked and dead now.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const auto& p) { return p->destroying_ && !p->IsAlive(); }),
                 objects_.end());
}

void World::FlushDestroys() {
  if (!destroyQueue_.empty()) {
    double now = Engine::HasCurrent() ? Engine::Current().TimeData().time : 0.0;
    std::vector<PendingDestroy> due, later;
    // The small tolerance keeps rounding in the time sum from delaying a request by a frame.
    for (auto& d : destroyQueue_)
      (d.at <= now + 1e-9 ? due : later).push_back(d);
    // Swapped before anything is destroyed, so a Destroy call made from OnDestroy lands in the
    // queue for the next flush.
    destroyQueue_.swap(later);
    // A target may already have gone with its parent or through an earlier request in this batch;
    // its expired token skips it.
    for (auto& d : due)
      if (!d.life.expired()) DestroyImmediate(d.target);
  }
  if (hasNullSlots_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                      components_.end());
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr),
                        pendingStart_.end());
    hasNullSlots_ = false;
  }
}

void World::Clear(bool keepSurvivors) {
  // A copy, because destroying a root removes it from roots_.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots)
    if (!keepSurvivors || !r->survivesLoads_) DestroyObjectNow(r);
  FlushDestroys();
}

void World::MarkSurvivesLoads(GameObject* object) {
  // The mark goes on the topmost ancestor because Clear looks only at roots, so the whole tree
  // around the object is kept.
  object->transform().Root().gameObject().survivesLoads_ = true;
}

namespace {
// Searches depth first in sibling order. With activeOnly an inactive object hides everything below
// it.
GameObject* FindUnder(const Transform& t, std::string_view name, bool activeOnly) {
  for (Transform* c : t.Children()) {
    GameObject& go = c->gameObject();
    if (activeOnly && !go.ActiveInHierarchy()) continue;
    if (go.Name() == name) return &go;
    if (auto* found = FindUnder(*c, name, activeOnly)) return found;
  }
  return nullptr;
}

// Resolves a path against the roots. For "/A/B/C" the leading slash is dropped, "A" selects a root
// and "B/C" goes to Transform::Find. Roots sharing a name are tried in turn until one leads to a
// match.
GameObject* WalkPath(const std::vector<GameObject*>& roots, std::string_view path,
                     bool activeOnly) {
  while (!path.empty() && path.front() == '/')
    path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (GameObject* r : roots) {
    if (r->Name() != first || (activeOnly && !r->ActiveInHierarchy())) continue;
    if (rest.empty()) return r;
    Transform* t = r->transform().Find(rest);
    if (!t) continue;
    // Transform::Find also returns inactive children, so the result needs its own check.
    if (activeOnly && !t->gameObject().ActiveInHierarchy()) continue;
    return &t->gameObject();
  }
  return nullptr;
}
}  // namespace

GameObject* World::FindActive(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) return WalkPath(roots_, nameOrPath, true);
  // All roots are compared before any descent, so a root wins over a nested object of the same
  // name, even one under an earlier root.
  for (GameObject* r : roots_) {
    if (!r->ActiveInHierarchy()) continue;
    if (r->Name() == nameOrPath) return r;
  }
  for (GameObject* r : roots_) {
    if (!r->ActiveInHierarchy()) continue;
    if (auto* found = FindUnder(r->transform(), nameOrPath, true)) return found;
  }
  return nullptr;
}

GameObject* World::FindByPath(std::string_view path) const {
  return WalkPath(roots_, path, false);
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroying_ && o->tag_ == tag && (includeInactive || o->activeInHierarchy_))
      out.push_back(o.get());
  return out;
}

// Returns the first match in creation order, the order objects_ keeps.
Component* World::FindComponentByTypeName(std::string_view typeName, bool includeInactive) const {
  for (const auto& o : objects_) {
    if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
    if (Component* c = o->GetComponent(typeName)) return c;
  }
  return nullptr;
}

namespace {
// Translates references from the source tree to the copy. Anything not recorded lies outside the
// tree and is returned unchanged.
class CloneMap final : public CopyContext {
 public:
  std::unordered_map<GameObject*, GameObject*> objects;
  std::unordered_map<Component*, Component*> components;
  GameObject* MapObject(GameObject* o) const override {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* MapComponent(Component* c) const override {
    // Transforms are never recorded in components, because CloneTree skips them, so they are found
    // through their object.
    if (auto* t = dynamic_cast<Transform*>(c)) return &MapObject(&t->gameObject())->transform();
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
};

// Builds the objects and components of the copy recursively and records each pair, but copies no
// component fields. Those wait until every reference target exists.
GameObject* CloneTree(World& world, const GameObject& src, Transform* parent, CloneMap& map,
                      std::vector<std::pair<Component*, Component*>>& pairs) {
  GameObject* dst = world.CreateObject(src.Name(), parent);
  dst->SetTag(src.Tag());
  dst->SetLayer(src.Layer());
  if (!src.ActiveSelf()) dst->SetActive(false);
  Transform& dt = dst->transform();
  const Transform& st = src.transform();
  dt.SetLocalPosition(st.LocalPosition());
  dt.SetLocalRotation(st.LocalRotation());
  dt.SetLocalScale(st.LocalScale());
  map.objects[const_cast<GameObject*>(&src)] = dst;
  for (Component* sc : src.AllComponents()) {
    // CreateObject has already made the Transform, and its local values were set above.
    if (dynamic_cast<Transform*>(sc)) continue;
    Component* dc = dst->AddComponent(sc->TypeName());
    // A component that cannot be created by type name is left out of the copy, and references to
    // it keep pointing to the source.
    if (!dc) continue;
    dc->SetEnabled(sc->IsEnabled());
    map.components[sc] = dc;
    pairs.emplace_back(sc, dc);
  }
  for (Transform* child : st.Children())
    CloneTree(world, child->gameObject(), &dt, map, pairs);
  return dst;
}
}  // namespace

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  SuspendAwake();
  CloneMap map;
  std::vector<std::pair<Component*, Component*>> pairs;
  GameObject* root = CloneTree(*this, original, parent, map, pairs);
  // Runs after the whole tree is built, so a field may refer to an object created later than its
  // owner. Awake is still held, so it sees the copied values.
  for (auto& [src, dst] : pairs) {
    detail::FieldCollector from, to;
    src->Describe(from);
    dst->Describe(to);
    detail::CopySlots(to.slots, from.slots, &map);
  }
  root->SetName(original.Name() + "(Clone)");
  ResumeAwake();
  return root;
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  // The outer suspension keeps Awake back until the pose is set: the count goes to 1, to 2 and
  // back to 1 inside the inner call, and reaches 0 only below.
  SuspendAwake();
  GameObject* root = Instantiate(original, parent);
  // Position and rotation are world values, also when a parent is given; the scale stays as
  // copied.
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  ResumeAwake();
  return root;
}

}  // namespace engine
