/*
 * Turns the profile's saved flags and stars into what one list entry shows and whether its button
 * can be pressed. OnShow does this reading on each showing, so a save that changes while the entry
 * is visible is picked up only at the next one. It also leaves the stage's number across themes in
 * _totalStageNo, which SelectStage later uses to choose where a press leads.
 */
#include "lobby/stage_item.h"

#include <algorithm>
#include <cstdint>

#include "links/lobby_links.h"
#include "lobby/lobby_rules.h"
#include "platform/log.h"
#include "platform/object_ops.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "profile/design_tables.h"
#include "profile/varko_data_check.h"

namespace vz {

namespace {
// A saved value as an index of the profile's arrays, or -1.
int Slot(int n) { return n >= 0 && n < kProfileSlots ? n : -1; }
}  // namespace

void StageItem::SetPressable(bool on) {
  if (auto* b = gameObject->GetComponent<Button>()) b->Interactable = on;
}

void StageItem::OnShow() {
  // Stars lit for an earlier theme are put out first, because the loop further down only switches
  // stars on.
  if (StageNo != kBossStageNo)
    for (GameObject* s : Star) Show(s, false);
  auto* p = scene().Single<VarkoDataCheck>();
  if (!p) {
    LogError("StageItem " + gameObject->Path() + ": no profile in the scene; the entry keeps its look");
    return;
  }
  const int theme = p->CurrentThemeNo;
  // Wide, then clamped: the theme is whatever the save holds.
  _totalStageNo = static_cast<int>(std::clamp<int64_t>(int64_t{StageNo} + int64_t{kStagesPerTheme} * theme,
                                                       INT32_MIN, INT32_MAX));
  const int slot = Slot(StageNo), themeSlot = Slot(theme);
  // Both numbers index profile arrays, so a saved theme out of range stops here. By then
  // _totalStageNo has already been updated and a stage's stars are hidden; the rest of the look
  // stays.
  if (slot < 0 || themeSlot < 0 || theme >= kThemeCount) return;
  const StageEntry look = StageEntryFor(StageNo, theme, p->ThemeStageClear(theme)[slot],
                                        p->ThemeStarCount[themeSlot], p->BossClear[themeSlot]);
  if (look == StageEntry::Keep) return;
  // One list shows every theme in turn: the boss entry's notice and cleared
  // mark say what this theme's boss is, never what the last one shown was.
  if (StageNo == kBossStageNo) {
    Show(StarLimit, look == StageEntry::BossShort);
    Show(Done, look == StageEntry::BossDone);
  }
  if (look == StageEntry::Closed) {
    Show(OpenInfo, false);
    SetPressable(false);
    Show(Lock, true);
    return;
  }
  // A damaged save cannot ask for more stars than exist: a stored 7 counts as 3, a stored -2 as 0.
  StarCount = std::clamp(p->ThemeStarValue(theme)[slot], 0, kStars);
  Show(OpenInfo, true);
  SetPressable(true);
  Show(Lock, false);
  if (!IsMuhan)
    for (int i = 0; i < StarCount && i < static_cast<int>(Star.size()); ++i) Show(Star[i], true);
  // A boss short of stars has just gone through the opening steps above, and this block takes them
  // back. It has to stay after them, or the entry would end up unlocked and pressable.
  if (look == StageEntry::BossShort) {
    Show(OpenInfo, false);
    Show(StarLimit, true);
    Show(Lock, true);
    SetPressable(false);
  }
}

void StageItem::SelectStage() {
  LobbyLink& lobby = Link<LobbyLink>(scene());
  // The exit is chosen by the number counted across themes, but GotoTheme is given the number
  // within the theme.
  switch (StageExitFor(_totalStageNo)) {
    case StageExit::Tutorial: lobby.GotoTutorial(); break;
    case StageExit::Boss: lobby.GotoBoss(); break;
    case StageExit::Stage: lobby.GotoTheme(StageNo); break;
  }
}

bool StageItem::OnLoaded(std::string& error) {
  if (!gameObject->GetComponent<Button>()) {
    error = "the entry's object has no Button to open or lock";
    return false;
  }
  return true;
}

void StageItem::Describe(TypeBuilder<StageItem>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Needs<LobbyLink>();
  t.Field("StageNo", &StageItem::StageNo).Range(1, kBossStageNo)
      .Field("IsMuhan", &StageItem::IsMuhan)
      .Field("Star", &StageItem::Star).Length(kStars)
      .Field("OpenInfo", &StageItem::OpenInfo)
      .Field("Lock", &StageItem::Lock)
      .Field("StarLimit", &StageItem::StarLimit)
      .Field("Done", &StageItem::Done)
      .Field("_totalStageNo", &StageItem::_totalStageNo)
      .Field("StarCount", &StageItem::StarCount);
  t.Op("SelectStage", &StageItem::SelectStage);
}

VZ_REGISTER(StageItem)

}  // namespace vz
