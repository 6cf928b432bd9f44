// Interim definitions so the seam links while the physics and animation
// systems are being written; each moves to its own file.
#include "platform/systems.h"
namespace vz {
}  // namespace vz
