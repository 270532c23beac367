/*
 * Maps type names to factories that build components, filled by static initializers and read by
 * name later.
 */
#include "engine/core/component_registry.h"

#include <algorithm>
#include <map>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// A function-local static is built on first use, so registrations from other files work in
// whatever order their initializers run. The transparent comparator lets find take a string_view
// without building a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
  return table;
}
}  // namespace

bool ComponentRegistry::Register(std::string name, Factory factory) {
  // On a duplicate name the first factory stays.
  auto [it, inserted] = Table().emplace(std::move(name), std::move(factory));
  if (!inserted) Log::Error("Component type registered twice: " + it->first);
  return inserted;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end()) return nullptr;
  return it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
  return Table().find(name) != Table().end();
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Table())
    names.push_back(name);
  return names;
}

}  // namespace engine
