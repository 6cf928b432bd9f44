#pragma once
// The content check of links (src/links/link.h): every link a component of
// a scene needs must be provided by a component of the same scene, hidden
// objects included (they provide once shown).
#include <string>
#include <vector>

namespace vz {

class Scene;

// One line a missing provider, naming the scene, the object, the component,
// the link and the component that provides it in the game.
std::vector<std::string> MissingLinks(const Scene& scene);

}  // namespace vz
