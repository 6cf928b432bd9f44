/*
 * Opens the achievement and leaderboard overlays and writes the games service's records into their
 * labels and images. Each entry point goes through OpenScreen, which returns the scene's component
 * or null, and then calls that component's Show once with data read from the service at that
 * moment. Nothing refreshes the rows afterwards. The row counts come from the scene, and the
 * checks made in Describe and OnLoaded are what let the Show methods index several lists with one
 * row number.
 */
#include "services/games_screens.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "services/build_settings.h"

namespace vz {

VZ_REGISTER(ServiceScreen)
VZ_REGISTER(AchievementsScreen)
VZ_REGISTER(LeaderboardsScreen)

AchievementState StateOf(const std::vector<LocalGamesService::Unlock>& unlocks, const std::string& id) {
  // An empty identifier means the achievement has none, so it stays locked even if the service's
  // list held an empty entry.
  if (id.empty()) return {};
  // The first match decides, so a repeated identifier shows the time of its earliest entry in the
  // list.
  for (const auto& u : unlocks)
    if (u.id == id) return {true, u.at};
  return {};
}

// ---- ServiceScreen

void ServiceScreen::Describe(TypeBuilder<ServiceScreen>& t) { t.Op("Close", &ServiceScreen::Close); }

void ServiceScreen::OnUpdate() {
  // Polled every frame; leaving by the key takes the same path as the button, including the check
  // in Close.
  if (engine().input.backKey) Close();
}

void ServiceScreen::Close() {
  // Only the open overlay closes; the same scene loaded on its own (to look
  // at it) stays.
  if (engine().overlay() == &scene()) engine().CloseOverlay();
}

// ---- AchievementsScreen

void AchievementsScreen::Describe(TypeBuilder<AchievementsScreen>& t) {
  t.Single();
  // One less than the identifiers because entry 0 has no row: 14 entries make 13 rows. States,
  // Seals and Names share this length, which Show relies on when it walks all three by the size of
  // States.
  t.Field("States", &AchievementsScreen::States).Length(build::kAchievementIds.size() - 1).Required()
      .Field("Seals", &AchievementsScreen::Seals).Length(build::kAchievementIds.size() - 1).Required()
      .Field("Names", &AchievementsScreen::Names).Length(build::kAchievementIds.size() - 1).Required()
      .Field("LockedSeal", &AchievementsScreen::LockedSeal).Required()
      .Field("UnlockedSeal", &AchievementsScreen::UnlockedSeal).Required()
      .Field("LockedText", &AchievementsScreen::LockedText)
      .Field("UnlockedText", &AchievementsScreen::UnlockedText)
      .Field("LockedColor", &AchievementsScreen::LockedColor)
      .Field("UnlockedColor", &AchievementsScreen::UnlockedColor)
      .Field("Tally", &AchievementsScreen::Tally).Required();
}

void AchievementsScreen::Show(const std::vector<LocalGamesService::Unlock>& unlocks, const std::vector<std::string>& ids) {
  int done = 0;
  for (size_t r = 0; r < States.size(); ++r) {
    // Row 0 reads ids[1]. A list too short for the row gives an empty identifier, which StateOf
    // turns into a locked row instead of a read past the end.
    const std::string& id = r + 1 < ids.size() ? ids[r + 1] : std::string();
    const AchievementState s = StateOf(unlocks, id);
    done += s.unlocked ? 1 : 0;
    // The service's time text is appended as it stands, with no reformatting.
    States[r]->Text = s.unlocked ? UnlockedText + " " + s.at : LockedText;
    States[r]->Color = s.unlocked ? UnlockedColor : LockedColor;
    Names[r]->Color = s.unlocked ? UnlockedColor : LockedColor;
    Seals[r]->Sprite = s.unlocked ? UnlockedSeal : LockedSeal;
  }
  // Counts rows, not unlocks, so an unlock whose identifier has no row adds nothing to the total.
  Tally->Text = std::to_string(done) + " / " + std::to_string(States.size());
}

// ---- LeaderboardsScreen

void LeaderboardsScreen::Describe(TypeBuilder<LeaderboardsScreen>& t) {
  t.Single();
  t.Field("Theme0Scores", &LeaderboardsScreen::Theme0Scores).Required()
      .Field("Theme0Dates", &LeaderboardsScreen::Theme0Dates).Required()
      .Field("Theme2Scores", &LeaderboardsScreen::Theme2Scores).Required()
      .Field("Theme2Dates", &LeaderboardsScreen::Theme2Dates).Required()
      .Field("NoScoreText", &LeaderboardsScreen::NoScoreText);
}

bool LeaderboardsScreen::OnLoaded(std::string& error) {
  const size_t n = Theme0Scores.size();
  // FillBoard indexes dates by the score row, and rows() speaks for both boards, so all four lists
  // must match. With 5 scores and 4 dates in theme 0, the error names Theme0Dates, 5 and 4. The
  // first mismatch ends the check.
  for (auto [field, size] : {std::pair{"Theme0Dates", Theme0Dates.size()}, std::pair{"Theme2Scores", Theme2Scores.size()},
                             std::pair{"Theme2Dates", Theme2Dates.size()}})
    if (size != n) {
      error = std::string(field) + " must have as many rows as Theme0Scores (" + std::to_string(n) + "), not " + std::to_string(size);
      return false;
    }
  return true;
}

static void FillBoard(const std::vector<LocalGamesService::Score>& best, const std::vector<Label*>& scores,
                      const std::vector<Label*>& dates, const std::string& none) {
  for (size_t r = 0; r < scores.size(); ++r) {
    // Every row is written, so texts left in the scene never show as scores. With 3 scores and 5
    // rows, the last two get the placeholder and an empty date; scores beyond the last row are
    // dropped.
    const bool has = r < best.size();
    scores[r]->Text = has ? std::to_string(best[r].score) : none;
    dates[r]->Text = has ? best[r].at : "";
  }
}

void LeaderboardsScreen::Show(const std::vector<LocalGamesService::Score>& theme0,
                              const std::vector<LocalGamesService::Score>& theme2) {
  FillBoard(theme0, Theme0Scores, Theme0Dates, NoScoreText);
  FillBoard(theme2, Theme2Scores, Theme2Dates, NoScoreText);
}

// ---- Entry points

template <class Screen>
static Screen* OpenScreen(Engine& engine, const char* scene) {
  // Null covers both failures, an overlay that did not open and a scene without the component, so
  // callers need a single test before they fill the screen.
  if (!engine.OpenOverlay(scene, true)) return nullptr;  // the builder has said why
  Screen* screen = engine.overlay()->Single<Screen>();
  if (!screen) {
    LogError(std::string("scene \"") + scene + "\" has no " + Screen::StaticTypeName() + ": closed at once");
    // Without its component nothing could fill the scene, so it is not left open over the game.
    engine.CloseOverlay();
  }
  return screen;
}

void ShowAchievementsScreen(Engine& engine, const LocalGamesService& service) {
  if (auto* screen = OpenScreen<AchievementsScreen>(engine, "GamesAchievements")) {
    // Copied whole, entry 0 included, because Show expects the achievement number as the index.
    std::vector<std::string> ids(build::kAchievementIds.begin(), build::kAchievementIds.end());
    screen->Show(service.Unlocked(), ids);
  }
}

void ShowLeaderboardsScreen(Engine& engine, const LocalGamesService& service) {
  // The scene has to be open first: its row count decides how many scores are asked for on each
  // board.
  if (auto* screen = OpenScreen<LeaderboardsScreen>(engine, "GamesLeaderboards"))
    screen->Show(service.Best(build::kLeaderboardTheme0, screen->rows()), service.Best(build::kLeaderboardTheme2, screen->rows()));
}

}  // namespace vz
