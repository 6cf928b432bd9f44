#pragma once
// The player profile: every saved counter and record, the counters of the
// stage being played, and the arithmetic that turns a finished stage into
// stars, gold and records.
//
// Each scene that plays a stage or shows progress carries its own profile,
// which reloads everything from the preferences store when the scene
// starts; only what was saved crosses a scene change. Every saved field is
// written through to the store the moment it changes, under the keys below,
// letter for letter (they are the save format of installed games).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/reflect.h"
#include "profile/design_tables.h"

namespace vz {

class PrefsStore;
class Scene;

// A fixed-length int array as a scene field: a list of exactly N integers,
// so a scene can never resize one of the profile's arrays.
template <std::size_t N>
struct FieldCodec<std::array<int, N>> {
  static bool Decode(const json& j, std::array<int, N>& out, FieldContext&, std::string& err) {
    if (!j.is_array() || j.size() != N) {
      err = "expected a list of " + std::to_string(N) + " integers";
      return false;
    }
    std::array<int, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
      if (!FitsInt(j[i])) {
        err = "entry " + std::to_string(i) + ": expected an integer" +
              (j[i].is_number_integer() ? " from -2147483648 to 2147483647" : "");
        return false;
      }
      values[i] = j[i].get<int>();
    }
    out = values;
    return true;
  }
  static json Encode(const std::array<int, N>& v) { return json(v); }
};


// Array length of every per-index saved field (indexes 0..98).
inline constexpr int kProfileSlots = 99;
// Themes that keep stage keys (Theme0.. Theme4).
inline constexpr int kProfileThemes = 5;

using ProfileArray = std::array<int, kProfileSlots>;

class VarkoDataCheck : public Component {
  VZ_COMPONENT(VarkoDataCheck)
 public:
  // ---- saved ----
  int CurrentThemeNo = 0;
  int StageNo = 0;
  int MNCount = 0;
  float GoldAdsBoxTime = 0;
  int AdsViewCount = 0;
  int BuyedAdsGoldGetCount = 0;
  int HeroNo = 0;
  int LastEXP = 0;
  int NinjaLevel = 0;
  int TotalPlayCount = 0;
  int TotalKill = 0;
  int RateCount = 0;
  // Read on load for the older keys of those names; nothing uses them.
  int TotalMorun = 0;
  int GradeLevel = 0;
  int BestKill = 0;
  ProfileArray OpenTheme{};
  ProfileArray BestMorunCombo{};
  ProfileArray BestStageClear{};
  ProfileArray InfinityOpen{};
  ProfileArray BossClear{};
  ProfileArray AchieveDone{};
  ProfileArray Theme0StageClear{}, Theme1StageClear{}, Theme2StageClear{}, Theme3StageClear{},
      Theme4StageClear{};
  ProfileArray Theme0StarValue{}, Theme1StarValue{}, Theme2StarValue{}, Theme3StarValue{},
      Theme4StarValue{};

  // ---- derived and run-time, never saved ----
  int TotalStageNo = 0;
  ProfileArray ThemeStarCount{};
  const VarkoLevelTable* VarkoLevelData = nullptr;
  int CurrentGameRoundNo = 1;
  int CurrentKill = 0;
  int CurrentPerfectCount = 0;
  int CurrentSuperVarkoCount = 0;
  int CurrentMorunCombo = 0;
  float ClearTime = 0;
  float MissionClearTime = 0;
  int CurrentStarGet = 0;
  int GetGold = 0;
  bool IsBest = false;
  // Which best IsBest stands for: the theme's record of areas cleared
  // (BestCheck) or its best combo (BestVarkoComboCheck). The result screen
  // marks each on its own line.
  bool IsBestRecord = false;
  bool IsBestCombo = false;
  bool TimePause = false;
  int SceneNo = 0;
  int UnlockedNo = 0;
  int BossNo = 0;

  void OnCreate() override;

  void DataLoading();
  void StarCount();
  // The level row with that id, or none.
  const VarkoLevelRow* GetData(int id) const;
  void StarGet();
  void MissionSaveData();
  void GoldCheck();
  void GoldCount(int value);
  void SaveData();
  void BestVarkoComboCheck();
  void BestCheck();
  void TotalKillCheck();
  void ADSViewCounting();
  // Achievement `no` has reached the games service (or, for the boss
  // results, is owed to it): AchieveDone[no] = 1 and "AchieveDone_"+no = 1.
  void AchieveDoneSave(int no);
  void TotalPlayCounting();
  void SaveOpenThemeData(int no);
  void AdsGold(int value);
  void AchieveCheck();
  void Adview();

  // The stage arrays of theme t (0..4).
  ProfileArray& ThemeStageClear(int t);
  ProfileArray& ThemeStarValue(int t);

  // The rows the profile computes from: the mission row of a stage (through
  // the scene's mission holder, else the shipped table) and the ninja row
  // of a ninja (through the scene's ninja holder, else the shipped table).
  const MissionRow* MissionRowOf(int totalStageNo) const;
  const NinjaRow* NinjaRowOf(int heroNo) const;

  static void Describe(TypeBuilder<VarkoDataCheck>& t);

 private:
  int ReadInt(std::string_view key) const;
  float ReadFloat(std::string_view key) const;
  void WriteInt(std::string_view key, int value);
  void WriteFloat(std::string_view key, float value);
  PrefsStore* Store() const;
  void RedrawGold();
  bool reportedMissionRow_ = false;
};

}  // namespace vz
