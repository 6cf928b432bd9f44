/*
 * Credits the finished game's experience to the player's level twice over: at once in the save,
 * then slowly on screen. Showing the panel settles the final level and experience through the
 * profile, which calls back into CreditExperience, and then starts the ExpDelay sequence. The
 * profile's own level fields stay at their old values meanwhile, so the sequence can load them and
 * count up from there. Its interim saves leave the settled keys alone until CountedIn releases
 * them, which has to come after the last DataRefresh.
 */
#include "profile/total_exp_gui.h"

#include <algorithm>
#include <string>

#include "links/stage_links.h"
#include "platform/log.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "profile/save_keys.h"

namespace vz {

namespace {

// One decision of the experience sequence, shared by the panel and by
// CreditExperience so the two cannot drift apart.
struct ExpStep {
  enum Kind { Fill, Rise, Top } kind;
  int bar = 0;  // the bar's size at the level the step starts in
};

// A sum that exactly meets what is missing is a rise, not a fill: with 30 points inside a bar of
// 100, 69 more fill and 70 rise. Top means that row level + 1 does not exist; its bar is then the
// current row's size, or 0 if that row is absent too.
ExpStep NextStep(int level, int lastExp, int exp, const NeedExpOf& needOf) {
  const std::optional<int> next = needOf(level + 1);
  if (!next) return {ExpStep::Top, needOf(level).value_or(0)};
  if (exp < *next - lastExp) return {ExpStep::Fill, *next};
  return {ExpStep::Rise, *next};
}

}  // namespace

// With bars of 100, 150 and 200 ahead, crediting 250 at level 1 with 30 inside spends 70, then
// 150, and ends at level 3 with 30; levelUps is {2, 3}. Negative experience counts as 0.
ExpCredit CreditExperience(int level, int lastExp, int exp, const NeedExpOf& needOf) {
  ExpCredit c{level, lastExp, {}, false};
  exp = std::max(exp, 0);
  // A level table is finite, so every rise reads one more of its rows.
  for (;;) {
    const ExpStep s = NextStep(c.level, c.lastExp, exp, needOf);
    if (s.kind == ExpStep::Top) {
      c.atTop = true;
      // Without a bar size there is nothing to clamp to, so the experience stays as it was.
      if (s.bar > 0) c.lastExp = std::clamp(c.lastExp + exp, 0, s.bar);
      return c;
    }
    if (s.kind == ExpStep::Fill) {
      c.lastExp += exp;
      return c;
    }
    exp -= s.bar - c.lastExp;
    c.level += 1;
    c.lastExp = 0;
    c.levelUps.push_back(c.level);
  }
}

VarkoDataCheck* TotalEXPGUI::profile() const { return scene().Single<VarkoDataCheck>(); }

// No profile, no table and no such row all give none, which NextStep takes as the end of the
// table.
std::optional<int> TotalEXPGUI::NeedExp(int level) const {
  auto* p = profile();
  const VarkoLevelRow* row = p ? p->GetData(level) : nullptr;
  if (!row) return std::nullopt;
  return row->needExp;
}

void TotalEXPGUI::OnShow() {
  // Holds the settled values and the SaveData below together as one change to the store.
  PrefsStore::Batch change(engine().prefs);
  Settle();
  // Kills of the last run through the enemies are counted at once but saved
  // with the gold counter's next redraw: a player who leaves within the
  // panel's first second must not lose them.
  if (auto* p = profile()) p->SaveData();
  LevelCheck();
}

int TotalEXPGUI::GameExp() const {
  const auto* p = profile();
  const HeroLink& hero = Link<HeroLink>(scene());
  return hero.PerfectSlashes() + kSuperSlashExp * hero.SuperSlashes() + (p ? p->CurrentKill : 0);
}

// Repeated calls do nothing, so the end screen may settle first and OnShow's call then passes
// through.
void TotalEXPGUI::Settle() {
  auto* p = profile();
  if (!p || p->ExperienceSettled()) return;
  p->SettleExperience(GameExp(), [this](int level) { return NeedExp(level); });
}

// ReleaseAhead compares the profile's fields with the settled values, so releasing between two
// rises would compare an interim level.
void TotalEXPGUI::CountedIn() {
  if (auto* p = profile()) {
    p->ReleaseAhead(keys::NinjaLevel);
    p->ReleaseAhead(keys::LastEXP);
  }
}

void TotalEXPGUI::LevelCheck() { StartSequence(ExpDelay()); }

// Has to run before ResultTyping, whose ShowCount draws against _nextLevelEXP.
void TotalEXPGUI::DataLoad() {
  auto* p = profile();
  if (!p) return;
  _ninjalevel = p->NinjaLevel;
  _lastEXP = p->LastEXP;
  _nextLevelEXP = NeedExp(_ninjalevel + 1).value_or(NeedExp(_ninjalevel).value_or(0));
  _levelUpEXP = _nextLevelEXP - _lastEXP;
}

void TotalEXPGUI::ShowCount(int value) {
  if (EXPCountText) EXPCountText->Text = std::to_string(value) + " / " + std::to_string(_nextLevelEXP);
  if (EXPSlider) {
    // A range of at least 1 keeps the bar valid when no row gave a size.
    EXPSlider->MaxValue = static_cast<float>(std::max(_nextLevelEXP, 1));
    EXPSlider->Value = static_cast<float>(value);
  }
}

void TotalEXPGUI::ResultTyping() {
  auto* p = profile();
  const HeroLink& hero = Link<HeroLink>(scene());
  const int perfect = hero.PerfectSlashes();
  const int super = hero.SuperSlashes();
  const int kills = p ? p->CurrentKill : 0;
  if (VorazAvivoText) VorazAvivoText->Text = "X " + std::to_string(super);
  if (VarkoText) VarkoText->Text = "PERFECT X " + std::to_string(perfect);
  if (CurrentKillText) CurrentKillText->Text = "KILLS X " + std::to_string(kills);
  // The same sum as GameExp, which was settled; the two must change together. 10 perfect, 2 super
  // and 5 kills give 21.
  _exp = perfect + kSuperSlashExp * super + kills;
  if (ExpText) ExpText->Text = "E.X.P = " + std::to_string(_exp);
  ShowCount(_lastEXP);
  if (GradeText) {
    const VarkoLevelRow* row = p ? p->GetData(_ninjalevel) : nullptr;
    GradeText->Text = row ? row->gradeName : "";
  }
}

void TotalEXPGUI::DataRefresh() {
  auto* p = profile();
  if (!p) return;
  p->NinjaLevel = _ninjalevel;
  p->LastEXP = _lastEXP;
  // Read after a rise has changed _ninjalevel, so the label, the bar and _levelUpEXP, which the
  // next rise spends, all belong to the new level.
  _nextLevelEXP = NeedExp(_ninjalevel + 1).value_or(NeedExp(_ninjalevel).value_or(0));
  p->SaveData();
  ShowCount(_lastEXP);
  _levelUpEXP = _nextLevelEXP - _lastEXP;
}

Seq TotalEXPGUI::ExpDelay() {
  DataLoad();
  ResultTyping();
  co_await Wait(kSummaryWait);
  const NeedExpOf needOf = [this](int level) { return NeedExp(level); };
  for (;;) {
    const ExpStep s = NextStep(_ninjalevel, _lastEXP, _exp, needOf);
    if (s.kind == ExpStep::Top) {
      // The last row of the table: the bar stops full, nothing reads past it.
      if (_nextLevelEXP > 0) _lastEXP = std::clamp(_lastEXP + _exp, 0, _nextLevelEXP);
      _exp = 0;
      DataRefresh();
      CountedIn();
      co_return;
    }
    if (s.kind == ExpStep::Fill) {
      // Stops one point short: from 30 with 20 to add it draws 30 to 49, and DataRefresh draws 50.
      for (int i = 0; i < _exp; ++i) {
        ShowCount(_lastEXP + i);
        co_await Wait(0.001);
      }
      _lastEXP += _exp;
      _exp = 0;
      DataRefresh();
      CountedIn();
      co_return;
    }
    ShowCount(_nextLevelEXP);
    _exp -= _levelUpEXP;
    _ninjalevel += 1;
    Trace("levelup", std::to_string(_ninjalevel));
    Show(LevelUp, false);
    if (GradeText) GradeText->Text = "";
    for (int i = 0; i < kBlinks; ++i) co_await Wait(kBlinkWait);
    if (GradeText) {
      const VarkoLevelRow* row = profile() ? profile()->GetData(_ninjalevel) : nullptr;
      GradeText->Text = row ? row->gradeName : "";
    }
    Show(LevelUp, true);
    // The leftover starts the new level; one that fills it as well rises
    // again on the next turn, from an empty bar.
    const bool fillsNext = NextStep(_ninjalevel, 0, _exp, needOf).kind == ExpStep::Rise;
    // When the leftover fills the next bar too, it stays in _exp for the next turn and the level
    // is saved as empty; otherwise it moves into _lastEXP and the sequence ends.
    _lastEXP = fillsNext ? 0 : _exp;
    if (!fillsNext) _exp = 0;
    DataRefresh();
    if (!fillsNext) {
      CountedIn();
      co_return;
    }
  }
}

void TotalEXPGUI::Describe(TypeBuilder<TotalEXPGUI>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  // GameExp and ResultTyping use the hero link unchecked, so it is not declared optional.
  t.Needs<HeroLink>();
  t.Field("_lastEXP", &TotalEXPGUI::_lastEXP)
      .Field("_levelUpEXP", &TotalEXPGUI::_levelUpEXP)
      .Field("_exp", &TotalEXPGUI::_exp)
      .Field("_ninjalevel", &TotalEXPGUI::_ninjalevel)
      .Field("_nextLevelEXP", &TotalEXPGUI::_nextLevelEXP)
      .Field("ExpText", &TotalEXPGUI::ExpText)
      .Field("EXPCountText", &TotalEXPGUI::EXPCountText)
      .Field("GradeText", &TotalEXPGUI::GradeText)
      .Field("VorazAvivoText", &TotalEXPGUI::VorazAvivoText)
      .Field("VarkoText", &TotalEXPGUI::VarkoText)
      .Field("CurrentKillText", &TotalEXPGUI::CurrentKillText)
      .Field("EXPSlider", &TotalEXPGUI::EXPSlider)
      .Field("LevelUp", &TotalEXPGUI::LevelUp);
  t.Op("LevelCheck", &TotalEXPGUI::LevelCheck)
      .Op("DataLoad", &TotalEXPGUI::DataLoad)
      .Op("ResultTyping", &TotalEXPGUI::ResultTyping)
      .Op("DataRefresh", &TotalEXPGUI::DataRefresh);
}

VZ_REGISTER(TotalEXPGUI)

}  // namespace vz
