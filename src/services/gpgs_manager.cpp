#include "services/gpgs_manager.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"
#include "profile/varko_data_check.h"
#include "services/build_settings.h"

namespace vz {

VZ_REGISTER(GPGSManager)

void GPGSManager::OnCreate() {
  AchievementId.assign(kAchievements, "");
  for (size_t n = 1; n < build::kAchievementIds.size(); ++n) AchievementId[n] = build::kAchievementIds[n];
  GoogleLeaderBoardID.assign(kLeaderboards, "");
  GoogleLeaderBoardID[0] = build::kLeaderboardTheme0;
  GoogleLeaderBoardID[2] = build::kLeaderboardTheme2;
}

// False even when Connect succeeds at once: with a service that connects when asked, a first
// Achieve(3) only connects and a second one unlocks.
bool GPGSManager::Connected() {
  GamesService& games = *engine().services.games;
  if (games.IsConnected()) return true;
  games.Connect();
  return false;
}

bool GPGSManager::IsConnected() const {
  GamesService* games = engine().services.games;
  return games && games->IsConnected();
}

void GPGSManager::Achieve(int no) {
  const bool known = no >= 0 && no < kAchievements && !AchievementId[no].empty();
  if (!Connected()) {
    Trace("achieve", std::to_string(no) + " offline");
    return;
  }
  if (!known) {
    // The roster reports any ninja it hands out: the table of ninjas and the
    // list of achievements must match.
    LogError("GPGSManager: achievement " + std::to_string(no) + " has no identifier");
    return;
  }
  if (auto* p = scene().Single<VarkoDataCheck>()) p->AchieveDoneSave(no);
  // The service's record follows the save's commit of the change it belongs
  // to (a purchase, a victory): killed in between, the save's mark is sent
  // again by the next lobby's AllAchieveCheck, while a record ahead of a
  // save that lost the change could never be taken back. A record the
  // service could not make (a read-only or foreign file) is traced as
  // failed; the mark stays, so the next lobby reports it again.
  GamesService* games = engine().services.games;
  auto unlock = [games, no, id = AchievementId[no]] {
    games->UnlockAchievement(id);
    Trace("achieve", std::to_string(no) + (games->LastUnlockRecorded() ? "" : " failed"));
  };
  if (PrefsStore* store = engine().prefs) store->AfterCommit(std::move(unlock));
  else unlock();
}

void GPGSManager::AllAchieveCheck() {
  if (!engine().services.games->IsConnected()) return;  // no attempt: this is a catch-up, not a request
  auto* p = scene().Single<VarkoDataCheck>();
  if (!p) return;
  for (int n = 1; n <= 13; ++n)
    if (p->AchieveDone[n] == 1) Achieve(n);
}

void GPGSManager::SetLeaderBoardScore(int no, long value) {
  if (!Connected()) {
    Trace("leaderboard", std::to_string(no) + " " + std::to_string(value) + " offline");
    return;
  }
  // Theme 1 passes the range test but has an empty identifier, so its score is logged as an error
  // and not submitted.
  if (no < 0 || no >= kLeaderboards || GoogleLeaderBoardID[no].empty()) {
    LogError("GPGSManager: theme " + std::to_string(no) + " has no leaderboard");
    return;
  }
  engine().services.games->SubmitScore(GoogleLeaderBoardID[no], value);
  Trace("leaderboard", std::to_string(no) + " " + std::to_string(value));
}

void GPGSManager::OpenLeaderBoard() {
  if (Connected()) engine().services.games->ShowLeaderboards();
}

void GPGSManager::ShowAchievementBoard() {
  if (Connected()) engine().services.games->ShowAchievements();
}

void GPGSManager::Describe(TypeBuilder<GPGSManager>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Single();
  t.Provides<GamesServiceLink>().Provides<GamesBoardsLink>();
  t.Op("Achieve", &GPGSManager::Achieve)
      .Op("AllAchieveCheck", &GPGSManager::AllAchieveCheck)
      .Op("OpenLeaderBoard", &GPGSManager::OpenLeaderBoard)
      .Op("ShowAchievementBoard", &GPGSManager::ShowAchievementBoard);
}

}  // namespace vz
