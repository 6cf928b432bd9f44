#pragma once
namespace vz {
// The game's command line and run loop; returns the process exit status.
int RunMain(int argc, char** argv);
}  // namespace vz
