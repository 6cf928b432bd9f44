#pragma once
// A developer's aids on screen (the play scene's pattern number): objects
// tagged kDebugAidTag ship hidden, and the components that write them go on
// writing; `--verbose` shows them in every scene it loads.
#include <string_view>

namespace vz {

class Scene;

inline constexpr std::string_view kDebugAidTag = "DebugAid";

// Shows every object of `scene` tagged kDebugAidTag; returns how many.
int ShowDebugAids(Scene& scene);

}  // namespace vz
