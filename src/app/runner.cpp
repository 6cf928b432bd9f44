#include "app/runner.h"

#include <cstdio>

namespace vz {
int RunMain(int, char**) {
  std::fprintf(stderr, "vorazavivo: the runner is being assembled\n");
  return 1;
}
}  // namespace vz
