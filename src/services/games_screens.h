#pragma once
// The two screens of our own games service, drawn by the game in its own
// look as modal overlays, as a phone's games service shows its own
// activities over the game: the achievement list
// (content/scenes/GamesAchievements.scene.json: every achievement, its
// name, locked or unlocked and since when) and the leaderboards of themes 0
// and 2 (content/scenes/GamesLeaderboards.scene.json: the player's best
// scores with their dates). The names and headings are the scene's texts;
// the code fills in what the service holds. The close button and the back
// key leave them.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "services/local_games_service.h"

namespace vz {

class Engine;
class Label;
class Image;

// What one row of the achievement list says. `unlocks` is the service's
// list; `id` the achievement's identifier.
struct AchievementState {
  bool unlocked = false;
  std::string at;  // when, as the service keeps it
};
AchievementState StateOf(const std::vector<LocalGamesService::Unlock>& unlocks, const std::string& id);

// Leaves the screen it is on at the end of the frame; the back key does too.
class ServiceScreen : public Component {
  VZ_COMPONENT(ServiceScreen)
 public:
  static void Describe(TypeBuilder<ServiceScreen>& t);
  void OnUpdate() override;
  // Bound to the screen's close button.
  void Close();
};

class AchievementsScreen : public Component {
  VZ_COMPONENT(AchievementsScreen)
 public:
  // Row r shows achievement number r + 1.
  std::vector<Label*> States;
  std::vector<Image*> Seals;
  std::vector<Label*> Names;
  SpriteRef LockedSeal;
  SpriteRef UnlockedSeal;
  std::string LockedText = "LOCKED";
  std::string UnlockedText = "UNLOCKED";  // followed by the date
  vz::Color LockedColor{0.6f, 0.62f, 0.75f, 1};
  vz::Color UnlockedColor{1, 1, 1, 1};
  Label* Tally = nullptr;  // "N / 13"

  static void Describe(TypeBuilder<AchievementsScreen>& t);
  // Fills the rows from the service's unlocks; `ids` are the identifiers by
  // achievement number (entry 0 unused).
  void Show(const std::vector<LocalGamesService::Unlock>& unlocks, const std::vector<std::string>& ids);
};

class LeaderboardsScreen : public Component {
  VZ_COMPONENT(LeaderboardsScreen)
 public:
  // One board per theme with a leaderboard: rows of score and date, best
  // first.
  std::vector<Label*> Theme0Scores;
  std::vector<Label*> Theme0Dates;
  std::vector<Label*> Theme2Scores;
  std::vector<Label*> Theme2Dates;
  std::string NoScoreText = "-";

  static void Describe(TypeBuilder<LeaderboardsScreen>& t);
  bool OnLoaded(std::string& error) override;
  void Show(const std::vector<LocalGamesService::Score>& theme0, const std::vector<LocalGamesService::Score>& theme2);
  // How many rows each board shows.
  int rows() const { return static_cast<int>(Theme0Scores.size()); }
};

// Entry points: open the screen as a modal overlay, filled from `service`.
void ShowAchievementsScreen(Engine& engine, const LocalGamesService& service);
void ShowLeaderboardsScreen(Engine& engine, const LocalGamesService& service);

}  // namespace vz
