/*
 * Compares the links a scene's components provide with those they need, and returns a message for
 * each mismatch. Collecting the providers is a pass of its own, since a provider may come later in
 * the tree than the component that needs it.
 */
#include "platform/link_check.h"

#include <set>
#include <typeindex>

#include "platform/scene.h"

namespace vz {

std::vector<std::string> MissingLinks(const Scene& scene) {
  std::set<std::type_index> provided;
  scene.ForEachObject([&](GameObject* o) {
    for (auto& c : o->components())
      for (const LinkInfo& l : c->Type().provides) provided.insert(l.type);
  });
  const std::set<std::string> leftOut(scene.linksLeftOut.begin(), scene.linksLeftOut.end());
  std::set<std::string> needed;
  std::vector<std::string> out;
  std::set<std::pair<std::string, std::string>> told;  // a type's need, once a scene
  scene.ForEachObject([&](GameObject* o) {
    for (auto& c : o->components())
      for (const LinkInfo& l : c->Type().needs) {
        // Recorded before the filters, so a linksLeftOut entry for an optional or provided link
        // still counts as needed.
        needed.insert(l.name);
        // The insert runs last, so a need is marked told only when it is reported, under the first
        // object visited.
        if (l.optional || provided.count(l.type) || leftOut.count(l.name) ||
            !told.insert({c->Type().name, l.name}).second)
          continue;
        out.push_back("scene \"" + scene.name() + "\": object \"" + o->Path() + "\": " + c->Type().name + " needs " +
                      l.name + ", which no component of the scene provides (add a " + l.provider + ")");
      }
  });
  for (const std::string& l : leftOut)
    if (!needed.count(l))
      out.push_back("scene \"" + scene.name() + "\": linksLeftOut names " + l +
                    ", which no component of the scene needs (remove it)");
  return out;
}

}  // namespace vz
