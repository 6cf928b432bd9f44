#pragma once
namespace vz {
// --check-content: loads every scene (with its templates and animations)
// and every design table, prints every fault at once; 0 when all is well.
int CheckContent();
}  // namespace vz
