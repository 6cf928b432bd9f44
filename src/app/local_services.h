#pragma once
// The services of a run on this machine: our own adverts, games service,
// share sheet and analytics (src/services/local_*), installed into the
// engine's table as the command line asks. A phone build installs the
// store's services instead.
#include <memory>
#include <string>

#include "app/options.h"

namespace vz {

class Engine;
class PrefsStore;
class LocalAdverts;
class LocalGamesService;
class LocalShareSheet;
class LocalAnalytics;

class LocalServices {
 public:
  LocalServices(Engine& engine, PrefsStore& store, const Options& opt, const std::string& dataDir);
  ~LocalServices();  // the engine's table gets its stand-ins back

 private:
  Engine& engine_;
  std::unique_ptr<LocalAdverts> adverts_;
  std::unique_ptr<LocalGamesService> games_;
  std::unique_ptr<LocalShareSheet> share_;
  std::unique_ptr<LocalAnalytics> analytics_;
};

}  // namespace vz
