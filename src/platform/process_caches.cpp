#include "platform/process_caches.h"

#include <mutex>
#include <set>
#include <vector>

#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/content_dirs.h"

namespace vz {
namespace {

// The lists are touched on first use of a cache, by a reset and by a
// report, never in a frame's hot path; one lock keeps a cache made on a
// worker thread safe too.
struct ProcessCaches {
  std::mutex lock;
  std::string root = DefaultContentRoot();
  std::vector<void (*)()> forgets;
  std::set<std::string, std::less<>> reported;
};

ProcessCaches& Caches() {
  static ProcessCaches c;
  return c;
}

}  // namespace

const std::string& ContentRoot() { return Caches().root; }

void UseContent(std::string root) {
  ProcessCaches& c = Caches();
  std::vector<void (*)()> forgets;
  {
    std::lock_guard<std::mutex> hold(c.lock);
    c.root = std::move(root);
    c.reported.clear();
    forgets = c.forgets;
  }
  // Outside the lock: a forget may itself call in here.
  AssetCatalog::Get().Reset();
  ClearAnimCache();
  for (auto forget : forgets) forget();
}

bool JoinContentReset(void (*forget)()) {
  ProcessCaches& c = Caches();
  std::lock_guard<std::mutex> hold(c.lock);
  c.forgets.push_back(forget);
  return true;
}

bool ReportOnce(std::string_view key) {
  ProcessCaches& c = Caches();
  std::lock_guard<std::mutex> hold(c.lock);
  if (c.reported.find(key) != c.reported.end()) return false;
  c.reported.emplace(key);
  return true;
}

}  // namespace vz
