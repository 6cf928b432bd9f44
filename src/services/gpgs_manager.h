#pragma once
// The bridge to the online games service: unlocks achievements (and
// records them in the profile), submits the infinite-mode records and opens
// the service's achievement and leaderboard screens. Every operation first
// asks whether the service is connected; when it is not, it starts a
// connection attempt instead and does nothing else, so an achievement
// reached offline is reported again the next time its condition is checked.
//
// Achievement numbers: n (1 to 10) is ninja n becoming the player's; 11,
// 12 and 13 are the bosses of themes 0, 1 and 2. Leaderboards exist for
// themes 0 and 2. The identifiers are settings of the build.
#include <string>
#include <vector>

#include "links/service_links.h"
#include "platform/object.h"

namespace vz {

class GPGSManager : public Component, public GamesServiceLink, public GamesBoardsLink {
  VZ_COMPONENT(GPGSManager)
 public:
  static constexpr int kAchievements = 20;
  static constexpr int kLeaderboards = 10;
  std::vector<std::string> GoogleLeaderBoardID;  // 10: entries 0 and 2 set
  std::vector<std::string> AchievementId;        // 20: entries 1 to 13 set

  void Achieve(int no) override;
  void AllAchieveCheck() override;
  void SetLeaderBoardScore(int no, long value) override;
  bool IsConnected() const override;
  void OpenLeaderBoard() override;
  void ShowAchievementBoard() override;

  void OnCreate() override;
  static void Describe(TypeBuilder<GPGSManager>& t);

 private:
  // Connected; else a connection attempt is started and false returned.
  bool Connected();
};

}  // namespace vz
