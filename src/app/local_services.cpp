/*
 * Builds the local services, puts raw pointers to them into the engine's table and connects their
 * callbacks to the engine's screens. The LocalServices object owns them, so it must live as long
 * as the table is used with them, and the engine and the store must outlive it because the
 * callbacks hold references to both.
 */
#include "app/local_services.h"

#include <cstdlib>
#include <filesystem>

#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "services/advert_player.h"
#include "services/games_screens.h"
#include "services/local_adverts.h"
#include "services/local_analytics.h"
#include "services/local_games_service.h"
#include "services/local_share_sheet.h"
#include "services/share_notice.h"
#include "profile/save_keys.h"

namespace vz {
namespace {

// Anything not listed, "ready" included, gives Ready; ParseOptions has already refused unknown
// words.
LocalAdverts::Mode AdsMode(const std::string& s) {
  if (s == "none") return LocalAdverts::Mode::None;
  if (s == "fail") return LocalAdverts::Mode::Fail;
  if (s == "skip") return LocalAdverts::Mode::Skip;
  if (s == "finish") return LocalAdverts::Mode::Finish;
  return LocalAdverts::Mode::Ready;
}

}  // namespace

LocalServices::LocalServices(Engine& engine, PrefsStore& store, const Options& opt, const std::string& dataDir)
    : engine_(engine) {
  const std::filesystem::path dir(dataDir);
  Services& table = engine.services;

  adverts_ = std::make_unique<LocalAdverts>(
      table, AdsMode(opt.ads), [&engine] { return engine.time.unscaledTime; },
      [&engine](std::function<void(AdResult)> closed) { PlayAdvert(engine, std::move(closed)); });
  table.adverts = adverts_.get();

  // A value that is neither word, such as an empty one, leaves the choice to Auto.
  const auto mode = opt.gamesService == "online"    ? LocalGamesService::Mode::Online
                    : opt.gamesService == "offline" ? LocalGamesService::Mode::Offline
                                                    : LocalGamesService::Mode::Auto;
  games_ = std::make_unique<LocalGamesService>((dir / "games-service.sqlite3").string(), mode);
  table.games = games_.get();
  // The callback borrows the service by raw pointer; games_ keeps the ownership.
  games_->onShowAchievements = [&engine, g = games_.get()] { ShowAchievementsScreen(engine, *g); };
  games_->onShowLeaderboards = [&engine, g = games_.get()] { ShowLeaderboardsScreen(engine, *g); };
  // The title logs in; a scene entered directly finds the service as a
  // player coming back to the game would: connected.
  if (opt.scene != "Title") games_->Connect();

  share_ = std::make_unique<LocalShareSheet>(table, PicturesDir([](const char* v) { return std::getenv(v); }));
  table.share = share_.get();
  share_->onShared = [&engine](const LocalShareSheet::Outcome& o) { ShowShareNotice(engine, o); };

  if (!opt.noAnalytics) {
    // The callback reads AnalyticsOff from the store each time it is called, so it sees the
    // setting as it is then, not as it was at start.
    analytics_ = std::make_unique<LocalAnalytics>((dir / "analytics.jsonl").string(),
                                                  [&store] { return ReadKey(&store, keys::AnalyticsOff) == 1; });
    table.analytics = analytics_.get();
  }
}

// The body runs before the members are destroyed, so the table has let go of the services by the
// time they are freed.
LocalServices::~LocalServices() { engine_.services.UseStandIns(); }

}  // namespace vz
