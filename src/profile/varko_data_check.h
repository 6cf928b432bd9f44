#pragma once
// The player profile: every saved counter and record, the counters of the
// stage being played, and the arithmetic that turns a finished stage into
// stars, gold and records.
//
// Each scene that plays a stage or shows progress carries its own profile,
// which reloads everything from the preferences store when the scene
// starts; only what was saved crosses a scene change. Every saved field is
// written through to the store the moment it changes, under its key in
// save_keys.h (the keys are the save format of installed games); the end
// of a game is saved whole as it ends, ahead of the screen that counts it in
// (see SettleGameEnd).
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/reflect.h"
#include "profile/design_tables.h"
#include "profile/save_keys.h"

namespace vz {

class PrefsStore;
class Scene;

// A fixed-length int array as a scene field: a list of exactly N integers,
// so a scene can never resize one of the profile's arrays.
bool DecodeIntArray(const json& j, int* out, std::size_t n, std::string& err);  // `out` untouched on a fault
void EncodeIntArray(const int* v, std::size_t n, json& out);
template <std::size_t N>
struct FieldCodec<std::array<int, N>> {
  static bool Decode(const json& j, std::array<int, N>& out, FieldContext&, std::string& err) {
    return DecodeIntArray(j, out.data(), N, err);
  }
  static void Encode(const std::array<int, N>& v, json& out) { EncodeIntArray(v.data(), N, out); }
};


// The largest saved counts the game can reach and still add to in an int.
inline constexpr int kMostLevel = 1000000;
inline constexpr int kMostExperience = 1000000000;
inline constexpr int kMostCount = 2000000000;

// Array length of every per-index saved field (indexes 0..98).
inline constexpr int kProfileSlots = 99;
// An index that has a slot in the per-index saved fields.
inline constexpr bool InSlots(int i) { return i >= 0 && i < kProfileSlots; }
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

  // ---- a change saved whole ----
  // The end of a game is one change: stars, opened stage, record, gold,
  // experience and kills reach the file in one commit when the end screen
  // appears, although the screen counts them in over several seconds. The
  // screen still moves the profile's fields at its own moments; their
  // writes of a value the file already holds ahead are left out until the
  // screen has caught up (ReleaseAhead), so a stale value never goes back
  // over the settled one.
  //
  // A cleared themed stage (stars, next stage, gold) or an infinite run
  // (record, gold). Call inside a PrefsStore::Batch with the experience
  // panel's SettleExperience, so that everything is one commit.
  void SettleGameEnd();
  // Credits `exp` (the panel's E) ahead: the final level and experience.
  // Once per scene; false if it was settled already.
  bool SettleExperience(int exp, const std::function<std::optional<int>(int)>& needExpOf);
  bool ExperienceSettled() const { return experienceSettled_; }
  // Writes `value` under `key` now and holds back the profile's own writes
  // of that key until ReleaseAhead(key).
  void StoreAhead(const PrefKey<int>& key, int value);
  // The screen has shown what was stored ahead: the field's writes go to
  // the store again (the field now holds the stored value).
  void ReleaseAhead(const PrefKey<int>& key);
  // The gold GoldCheck pays for this game: once settled, the amount settled,
  // so that it and the amount shown cannot differ. None without table rows.
  std::optional<int> GameGold();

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
  int ReadInt(const PrefKey<int>& key) const;
  // A saved count read into 0..most, with a warning when it was outside
  // (the stored value is left as it is).
  int ReadCount(const PrefKey<int>& key, int most) const;
  float ReadFloat(const PrefKey<float>& key) const;
  void WriteInt(const PrefKey<int>& key, int value);
  void WriteFloat(const PrefKey<float>& key, float value);
  PrefsStore* Store() const;
  void RedrawGold();
  bool reportedMissionRow_ = false;
  std::map<std::string, int, std::less<>> ahead_;
  std::optional<int> settledGold_;
  bool goldSettled_ = false;  // settled and not yet paid by GoldCheck
  bool experienceSettled_ = false;
};

}  // namespace vz
