#pragma once
// One game per data folder. Two copies of the game on one save would each
// write from their own memory, the last writer winning key by key; so a copy
// holds an exclusive lock on a file in the folder for as long as it runs,
// and a second copy that finds it held stops before it reads or writes
// anything.
//
// The lock is flock(2) on "vorazavivo.lock": the kernel drops it when the
// process ends, however it ends, so a copy that crashed or was killed never
// blocks the next start. The file itself is left in place (empty); it is
// never read. Where the platform has no such lock the game runs unlocked.
#include <string>

namespace vz {

class DataDirLock {
 public:
  enum class Result {
    Locked,    // ours until this object goes
    InUse,     // another running copy holds it
    Unlocked,  // no lock could be taken (a read-only folder, say); play on
    Refused,   // something at the lock's name that is not a plain file
  };
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // `why` says what went wrong for InUse, Unlocked and Refused.
  Result Acquire(const std::string& dir, std::string* why);
  void Release();

  static constexpr const char* kFileName = "vorazavivo.lock";

 private:
  int fd_ = -1;
};

}  // namespace vz
