#include "profile/varko_data_check.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "links/service_links.h"
#include "links/stage_links.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/process_caches.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "profile/mission_data_check.h"
#include "profile/ninja_data_check.h"
#include "profile/save_keys.h"
#include "profile/saved_stage.h"
#include "profile/total_exp_gui.h"

namespace vz {

bool DecodeIntArray(const json& j, int* out, std::size_t n, std::string& err) {
  if (!j.is_array() || j.size() != n) {
    err = "expected a list of " + std::to_string(n) + " integers";
    return false;
  }
  std::vector<int> values(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!FitsInt(j[i])) {
      err = "entry " + std::to_string(i) + ": expected an integer" +
            (j[i].is_number_integer() ? " from -2147483648 to 2147483647" : "");
      return false;
    }
    values[i] = j[i].get<int>();
  }
  std::copy(values.begin(), values.end(), out);
  return true;
}

void EncodeIntArray(const int* v, std::size_t n, json& out) { out = json(std::vector<int>(v, v + n)); }

// ---- late binding to other subsystems --------------------------------------


namespace {

// Gold sums are kept inside 32 bits: the saved value is an int32, and a
// wrapped sum would turn a fortune into a debt.
int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- store access ----------------------------------------------------------

PrefsStore* VarkoDataCheck::Store() const {
  PrefsStore* store = engine().prefs;
  if (!store && ReportOnce("VarkoDataCheck: no store"))
    LogError("VarkoDataCheck: the engine has no preferences store; progress cannot be kept");
  return store;
}

int VarkoDataCheck::ReadInt(const PrefKey<int>& key) const { return ReadKey(Store(), key); }

float VarkoDataCheck::ReadFloat(const PrefKey<float>& key) const { return ReadKey(Store(), key); }

void VarkoDataCheck::WriteInt(const PrefKey<int>& key, int value) {
  if (ahead_.contains(key.Text())) return;  // the file holds the settled value already
  WriteKey(Store(), key, value);
}

void VarkoDataCheck::StoreAhead(const PrefKey<int>& key, int value) {
  const std::string text(key.Text());
  ahead_.erase(text);
  WriteInt(key, value);
  ahead_[text] = value;
}

void VarkoDataCheck::ReleaseAhead(const PrefKey<int>& key) {
  auto it = ahead_.find(key.Text());
  if (it == ahead_.end()) return;
  const int settled = it->second;
  ahead_.erase(it);
  int field = settled;
  if (key.Text() == keys::MNCount.Text()) field = MNCount;
  else if (key.Text() == keys::LastEXP.Text()) field = LastEXP;
  else if (key.Text() == keys::NinjaLevel.Text()) field = NinjaLevel;
  if (field != settled)
    LogError("VarkoDataCheck: the screen shows " + std::string(key.Text()) + " " + std::to_string(field) +
             " where " + std::to_string(settled) + " was saved; keeping the saved value");
}

void VarkoDataCheck::WriteFloat(const PrefKey<float>& key, float value) { WriteKey(Store(), key, value); }

ProfileArray& VarkoDataCheck::ThemeStageClear(int t) {
  ProfileArray* a[kProfileThemes] = {&Theme0StageClear, &Theme1StageClear, &Theme2StageClear,
                                     &Theme3StageClear, &Theme4StageClear};
  return *a[std::clamp(t, 0, kProfileThemes - 1)];
}

ProfileArray& VarkoDataCheck::ThemeStarValue(int t) {
  ProfileArray* a[kProfileThemes] = {&Theme0StarValue, &Theme1StarValue, &Theme2StarValue,
                                     &Theme3StarValue, &Theme4StarValue};
  return *a[std::clamp(t, 0, kProfileThemes - 1)];
}

// ---- lifecycle -------------------------------------------------------------

void VarkoDataCheck::OnCreate() {
  CurrentGameRoundNo = 1;
  GoldAdsBoxTime = ReadFloat(keys::GoldAdsBoxTime);
  const SavedStage saved = ReadSavedStage(Store(), "VarkoDataCheck");
  CurrentThemeNo = saved.theme;
  StageNo = saved.stage;
  TotalStageNo = StageNo + CurrentThemeNo * kStagesPerTheme;

  // Everything else is loaded here too rather than at the first frame, so a
  // component that starts before the profile in the scene's order already
  // sees the saved values.
  DataLoading();
  std::vector<TableError> errors;
  VarkoLevelData = LoadVarkoLevelTable(errors);
  if (!VarkoLevelData) LogError("the profile has no level table:\n" + FormatErrors(errors));
}

void VarkoDataCheck::DataLoading() {
  MNCount = ReadInt(keys::MNCount);
  for (int t = 0; t < kProfileSlots; ++t) {
    OpenTheme[t] = ReadInt(keys::OpenTheme(t));
    BestMorunCombo[t] = ReadInt(keys::BestMorunCombo(t));
    BestStageClear[t] = ReadInt(keys::BestStageClear(t));
  }
  AdsViewCount = ReadInt(keys::AdsViewCount);
  OpenTheme[0] = 1;
  // The ninja number picks table rows and artwork everywhere; a number
  // the table lacks, or a ninja the player does not own, plays ninja 0.
  std::string why;
  HeroNo = ChosenNinja(engine().prefs, &why, [this](int n) { return NinjaRowOf(n); });
  if (!why.empty()) LogWarn("VarkoDataCheck: " + why + "; playing ninja 0");
  TotalPlayCount = ReadInt(keys::TotalPlayCount);
  TotalKill = ReadInt(keys::TotalKill);
  // The level and the experience inside it are added to and compared in
  // plain ints; a value near the 32-bit limit, which the game cannot have
  // written, would overflow. Played as the nearest value the game can hold.
  LastEXP = ReadCount(keys::LastEXP, kMostExperience);
  NinjaLevel = ReadCount(keys::NinjaLevel, kMostLevel);
  TotalMorun = ReadInt(keys::TotalMorun);
  GradeLevel = ReadInt(keys::GradeLevel);
  BestKill = ReadInt(keys::BestKill);
  for (int n = 0; n < kProfileSlots; ++n) {
    for (int t = 0; t < kProfileThemes; ++t) {
      ThemeStarValue(t)[n] = ReadInt(keys::ThemeStarValue(t, n));
      ThemeStageClear(t)[n] = ReadInt(keys::ThemeStageClear(t, n));
    }
    InfinityOpen[n] = ReadInt(keys::InfinityOpen(n));
    BossClear[n] = ReadInt(keys::BossClear(n));
    AchieveDone[n] = ReadInt(keys::AchieveDone(n));
  }
  RateCount = ReadInt(keys::RateCount);
  StarCount();
  InfinityOpen[0] = 1;
  // The first stage is open whatever is stored (the title writes its key at
  // every start; a scene entered without the title must agree).
  Theme0StageClear[1] = 1;
  BuyedAdsGoldGetCount = ReadCount(keys::BuyedAdsGoldGetCount, kMostCount);
}

int VarkoDataCheck::ReadCount(const PrefKey<int>& key, int most) const {
  const int stored = ReadInt(key);
  const int value = std::clamp(stored, 0, most);
  if (value != stored)
    LogWarn("VarkoDataCheck: the save holds " + std::string(key.Text()) + " = " + std::to_string(stored) +
            ", which the game cannot have written; playing with " + std::to_string(value));
  return value;
}

void VarkoDataCheck::StarCount() {
  // From zero every time, so a second load cannot double the sums. Summed
  // wide: the saved values are whatever the save holds.
  ThemeStarCount.fill(0);
  for (int t = 0; t < kProfileThemes; ++t) {
    int64_t sum = 0;
    for (int n = 0; n < kProfileSlots; ++n) sum += ThemeStarValue(t)[n];
    ThemeStarCount[t] = ClampToInt(sum);
  }
}

const VarkoLevelRow* VarkoDataCheck::GetData(int id) const {
  return VarkoLevelData ? VarkoLevelData->GetData(id) : nullptr;
}

const MissionRow* VarkoDataCheck::MissionRowOf(int totalStageNo) const {
  if (auto* holder = scene().Single<MissionDataCheck>()) return holder->GetData(totalStageNo);
  std::vector<TableError> errors;
  const MissionTable* table = LoadMissionTable(errors);
  return table ? table->GetData(totalStageNo) : nullptr;
}

const NinjaRow* VarkoDataCheck::NinjaRowOf(int heroNo) const {
  if (auto* holder = scene().Single<NinjaDataCheck>()) return holder->GetData(heroNo);
  std::vector<TableError> errors;
  const NinjaTable* table = LoadNinjaTable(errors);
  return table ? table->GetData(heroNo) : nullptr;
}

// ---- stars, gold, records --------------------------------------------------

void VarkoDataCheck::StarGet() {
  const MissionRow* row = MissionRowOf(TotalStageNo);
  if (!row) {
    // Called every frame by the round clock: say it once.
    if (!reportedMissionRow_)
      LogError("VarkoDataCheck.StarGet: no mission row for stage " + std::to_string(TotalStageNo) +
               "; the stars keep their value");
    reportedMissionRow_ = true;
    return;
  }
  MissionClearTime = row->RoundTime - ClearTime;
  // Each limit has one second of grace. A time exactly on a limit keeps the
  // stars of the frame before.
  if (MissionClearTime < row->Star3 + 1) {
    CurrentStarGet = 3;
  } else if (row->Star3 + 1 < MissionClearTime && MissionClearTime <= row->Star2 + 1) {
    CurrentStarGet = 2;
  } else if (row->Star2 + 1 < MissionClearTime && MissionClearTime <= row->Star1 + 1) {
    CurrentStarGet = 1;
  }
}

void VarkoDataCheck::MissionSaveData() {
  StarGet();
  const int t = CurrentThemeNo;
  const int n = StageNo;
  if (t < 0 || t >= kProfileThemes) return;
  // The stage and the one it opens must have keys (the loaded stage always
  // has; a scene may have set the fields to anything).
  if (!InSlots(n) || !InSlots(n + 1)) {
    LogError("VarkoDataCheck.MissionSaveData: stage " + std::to_string(n) + " has no record slot; nothing saved");
    return;
  }
  const PrefKey<int> starKey = keys::ThemeStarValue(t, n);
  // Saved stars never go down.
  if (ReadInt(starKey) < CurrentStarGet) {
    WriteInt(starKey, CurrentStarGet);
    if (InSlots(n)) {
      ThemeStarCount[t] += CurrentStarGet - ThemeStarValue(t)[n];
      ThemeStarValue(t)[n] = CurrentStarGet;
    }
  }
  WriteInt(keys::ThemeStageClear(t, n), 1);
  WriteInt(keys::ThemeStageClear(t, n + 1), 1);
  if (InSlots(n)) ThemeStageClear(t)[n] = 1;
  if (InSlots(n + 1)) ThemeStageClear(t)[n + 1] = 1;
}

std::optional<int> VarkoDataCheck::GameGold() {
  if (goldSettled_) return settledGold_;
  const NinjaRow* ninja = NinjaRowOf(HeroNo);
  const MissionRow* mission = MissionRowOf(TotalStageNo);
  if (!ninja || !mission) {
    // Content error: the tables must hold every selectable ninja and
    // playable stage. No gold can be computed, and none is invented.
    LogError("VarkoDataCheck.GoldCheck: no " +
             std::string(!ninja ? "ninja row for ninja " + std::to_string(HeroNo)
                                : "mission row for stage " + std::to_string(TotalStageNo)) +
             "; no gold paid");
    return std::nullopt;
  }
  const int64_t c = ninja->coinBonus;
  int64_t gold;
  if (mission->MissionType != "Muhan") {
    gold = int64_t{CurrentStarGet} * c * ((int64_t{StageNo} + CurrentThemeNo) / 3 + 1) * 10;
  } else {
    gold = std::max<int64_t>((int64_t{CurrentGameRoundNo} - 2) * (CurrentThemeNo + 1), 0) * c * 25;
  }
  return ClampToInt(gold);
}

void VarkoDataCheck::GoldCheck() {
  WriteFloat(keys::GoldAdsBoxTime, GoldAdsBoxTime);
  const std::optional<int> gold = GameGold();
  GetGold = gold.value_or(0);
  goldSettled_ = false;
  if (!gold) return;
  GoldCount(GetGold);
  // The amount was saved when the game ended; the counter shows it now.
  ReleaseAhead(keys::MNCount);
  RedrawGold();
}

void VarkoDataCheck::SettleGameEnd() {
  PrefsStore::Batch change(Store());
  const MissionRow* mission = MissionRowOf(TotalStageNo);
  const bool muhan = mission && mission->MissionType == "Muhan";
  if (!muhan) {
    MissionSaveData();
  } else if (const int t = CurrentThemeNo, r = CurrentGameRoundNo; InSlots(t) && r > 0 && BestStageClear[t] < r - 1) {
    // The record as BestCheck will find it at the end of the count-up; the
    // field moves then, the file now.
    WriteInt(keys::BestStageClear(t), std::max(r - 2, 0));
  }
  WriteFloat(keys::GoldAdsBoxTime, GoldAdsBoxTime);
  if (!goldSettled_) {
    settledGold_ = GameGold();
    goldSettled_ = true;
    if (settledGold_) StoreAhead(keys::MNCount, ClampToInt(int64_t{MNCount} + *settledGold_));
  }
  BestVarkoComboCheck();
  TotalKillCheck();
}

bool VarkoDataCheck::SettleExperience(int exp, const std::function<std::optional<int>(int)>& needExpOf) {
  if (experienceSettled_) return false;
  experienceSettled_ = true;
  PrefsStore::Batch change(Store());
  const ExpCredit credit = CreditExperience(NinjaLevel, LastEXP, exp, needExpOf);
  StoreAhead(keys::NinjaLevel, credit.level);
  StoreAhead(keys::LastEXP, credit.lastExp);
  BestVarkoComboCheck();
  TotalKillCheck();
  return true;
}

void VarkoDataCheck::GoldCount(int value) {
  MNCount = ClampToInt(int64_t{MNCount} + value);
  WriteInt(keys::MNCount, MNCount);
}

void VarkoDataCheck::SaveData() {
  PrefsStore::Batch change(Store());
  WriteInt(keys::MNCount, MNCount);
  WriteInt(keys::LastEXP, LastEXP);
  WriteInt(keys::NinjaLevel, NinjaLevel);
  BestVarkoComboCheck();
  TotalKillCheck();
}

void VarkoDataCheck::BestVarkoComboCheck() {
  const int t = CurrentThemeNo;
  const int k = CurrentMorunCombo;
  if (!InSlots(t)) return;
  if (k > 0 && BestMorunCombo[t] < k - 1) {
    BestMorunCombo[t] = k - 1;
    WriteInt(keys::BestMorunCombo(t), BestMorunCombo[t]);
    IsBest = true;
    IsBestCombo = true;
  }
}

void VarkoDataCheck::BestCheck() {
  const int t = CurrentThemeNo;
  const int r = CurrentGameRoundNo;
  if (!InSlots(t)) {
    LogError("VarkoDataCheck.BestCheck: theme " + std::to_string(t) + " has no record slot");
    return;
  }
  // Equalling the saved record counts as a best.
  if (r > 0 && BestStageClear[t] < r - 1) {
    BestStageClear[t] = std::max(r - 2, 0);
    WriteInt(keys::BestStageClear(t), BestStageClear[t]);
    IsBest = true;
    IsBestRecord = true;
  }
  Link<GamesServiceLink>(scene()).SetLeaderBoardScore(t, BestStageClear[t]);
}

void VarkoDataCheck::TotalKillCheck() { WriteInt(keys::TotalKill, TotalKill); }

void VarkoDataCheck::ADSViewCounting() {
  if (AdsViewCount < std::numeric_limits<int>::max()) ++AdsViewCount;
  WriteInt(keys::AdsViewCount, AdsViewCount);
}

void VarkoDataCheck::Adview() { ADSViewCounting(); }

void VarkoDataCheck::AchieveDoneSave(int no) {
  if (!InSlots(no)) {
    LogError("VarkoDataCheck.AchieveDoneSave: achievement " + std::to_string(no) + " has no slot");
    return;
  }
  AchieveDone[no] = 1;
  WriteInt(keys::AchieveDone(no), 1);
}

void VarkoDataCheck::TotalPlayCounting() {
  if (TotalPlayCount < std::numeric_limits<int>::max()) ++TotalPlayCount;
  engine().services.analytics->FirstTime("FirstGameDone");
  WriteInt(keys::TotalPlayCount, TotalPlayCount);
}

void VarkoDataCheck::SaveOpenThemeData(int no) { WriteInt(keys::OpenTheme(no), 1); }

void VarkoDataCheck::AdsGold(int value) {
  // Saved at once: the redraw that would save it exists only in the play
  // scene, and gold paid anywhere else must not vanish at the scene change.
  GoldCount(value);
  RedrawGold();
}

void VarkoDataCheck::AchieveCheck() {
  auto achieve = [this](int no) { Link<GamesServiceLink>(scene()).Achieve(no); };
  if (NinjaLevel >= 3 && NinjaLevel <= 8 && AchieveDone[2] == 0) achieve(2);
  if (NinjaLevel > 9 && AchieveDone[6] == 0) achieve(6);
}

void VarkoDataCheck::RedrawGold() {
  Link<StageFlowLink>(scene()).MnCounting();
}

// ---- reflection ------------------------------------------------------------

void VarkoDataCheck::Describe(TypeBuilder<VarkoDataCheck>& t) {
  t.Single();
  // The profile is in every scene; the stage flow only in the play scene,
  // and the games bridge comes with the services.
  using Need = TypeBuilder<VarkoDataCheck>::Need;
  t.Needs<StageFlowLink>(Need::Optional).Needs<GamesServiceLink>(Need::Optional);
  using V = VarkoDataCheck;
  t.Field("CurrentThemeNo", &V::CurrentThemeNo)
      .Field("StageNo", &V::StageNo)
      .Field("MNCount", &V::MNCount)
      .Field("GoldAdsBoxTime", &V::GoldAdsBoxTime)
      .Field("AdsViewCount", &V::AdsViewCount)
      .Field("BuyedAdsGoldGetCount", &V::BuyedAdsGoldGetCount)
      .Field("HeroNo", &V::HeroNo)
      .Field("LastEXP", &V::LastEXP)
      .Field("NinjaLevel", &V::NinjaLevel)
      .Field("TotalPlayCount", &V::TotalPlayCount)
      .Field("TotalKill", &V::TotalKill)
      .Field("RateCount", &V::RateCount)
      .Field("TotalMorun", &V::TotalMorun)
      .Field("GradeLevel", &V::GradeLevel)
      .Field("BestKill", &V::BestKill)
      .Field("OpenTheme", &V::OpenTheme)
      .Field("BestMorunCombo", &V::BestMorunCombo)
      .Field("BestStageClear", &V::BestStageClear)
      .Field("InfinityOpen", &V::InfinityOpen)
      .Field("BossClear", &V::BossClear)
      .Field("AchieveDone", &V::AchieveDone)
      .Field("Theme0StageClear", &V::Theme0StageClear)
      .Field("Theme1StageClear", &V::Theme1StageClear)
      .Field("Theme2StageClear", &V::Theme2StageClear)
      .Field("Theme3StageClear", &V::Theme3StageClear)
      .Field("Theme4StageClear", &V::Theme4StageClear)
      .Field("Theme0StarValue", &V::Theme0StarValue)
      .Field("Theme1StarValue", &V::Theme1StarValue)
      .Field("Theme2StarValue", &V::Theme2StarValue)
      .Field("Theme3StarValue", &V::Theme3StarValue)
      .Field("Theme4StarValue", &V::Theme4StarValue)
      .Field("TotalStageNo", &V::TotalStageNo)
      .Field("ThemeStarCount", &V::ThemeStarCount)
      .Field("CurrentGameRoundNo", &V::CurrentGameRoundNo)
      .Field("CurrentKill", &V::CurrentKill)
      .Field("CurrentPerfectCount", &V::CurrentPerfectCount)
      .Field("CurrentSuperVarkoCount", &V::CurrentSuperVarkoCount)
      .Field("CurrentMorunCombo", &V::CurrentMorunCombo)
      .Field("ClearTime", &V::ClearTime)
      .Field("MissionClearTime", &V::MissionClearTime)
      .Field("CurrentStarGet", &V::CurrentStarGet)
      .Field("GetGold", &V::GetGold)
      .Field("IsBest", &V::IsBest)
      .Field("IsBestRecord", &V::IsBestRecord)
      .Field("IsBestCombo", &V::IsBestCombo)
      .Field("TimePause", &V::TimePause)
      .Field("SceneNo", &V::SceneNo)
      .Field("UnlockedNo", &V::UnlockedNo)
      .Field("BossNo", &V::BossNo);
  t.Op("DataLoading", &V::DataLoading)
      .Op("StarCount", &V::StarCount)
      .Op("StarGet", &V::StarGet)
      .Op("MissionSaveData", &V::MissionSaveData)
      .Op("GoldCheck", &V::GoldCheck)
      .Op("GoldCount", &V::GoldCount)
      .Op("SaveData", &V::SaveData)
      .Op("BestVarkoComboCheck", &V::BestVarkoComboCheck)
      .Op("BestCheck", &V::BestCheck)
      .Op("TotalKillCheck", &V::TotalKillCheck)
      .Op("ADSViewCounting", &V::ADSViewCounting)
      .Op("TotalPlayCounting", &V::TotalPlayCounting)
      .Op("SaveOpenThemeData", &V::SaveOpenThemeData)
      .Op("AdsGold", &V::AdsGold)
      .Op("AchieveCheck", &V::AchieveCheck)
      .Op("Adview", &V::Adview);
}

VZ_REGISTER(VarkoDataCheck)

}  // namespace vz
