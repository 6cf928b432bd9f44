// The screens --check-layout looks at, and how a player reaches each.
#include "app/layout_views.h"

namespace vz {

const std::vector<LayoutView>& LayoutViews() {
  static const std::vector<LayoutView> views = {
      {"title", "Title", {"--set", "FirstGame=1"}, {}, 3, "scene Title"},
  };
  return views;
}

}  // namespace vz
