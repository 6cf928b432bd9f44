#pragma once
// The lobby's decisions, as pure functions of saved values, so that each
// can be read (and tested) as one table.
namespace vz {

// What greets the player when the lobby has finished loading. Exactly one:
//   Gift    a new profile ("_openEvent" 0): the welcome gift, whatever else
//           holds, so the advert offer can only come on a later entry;
//   Advert  at least kGoldAdsBoxTime seconds of play since the last offer
//           and an advert ready: the advert-gold offer over the theme map;
//   List    returning to a theme's stage list ("OpenMissionListGUI" 1);
//   Map     the theme map.
enum class LobbyGreeting { Gift, Advert, List, Map };
inline constexpr float kGoldAdsBoxTime = 10.0f;
LobbyGreeting GreetingFor(int openEvent, float goldAdsBoxTime, bool advertReady, int openMissionListGUI);
// The trace word of a greeting: "gift", "advert", "list", "map".
const char* GreetingName(LobbyGreeting g);

// What a stage list entry shows, from the saved values of its theme.
//   Keep      themes other than 0-2, or an open flag neither 0 nor 1: the
//             entry stays as the scene (or an earlier showing) left it;
//   Closed    locked: no decoration, not pressable, the lock shown;
//   Open      a stage: decoration, pressable, its best stars;
//   BossShort the boss entry with fewer than kBossStars stars in the theme:
//             locked, with the star notice, even with its open flag set;
//   BossOpen  the boss entry with enough stars, boss not yet beaten;
//   BossDone  enough stars and the boss beaten: as BossOpen, with the
//             cleared mark.
enum class StageEntry { Keep, Closed, Open, BossShort, BossOpen, BossDone };
inline constexpr int kBossStageNo = 21;
inline constexpr int kBossStars = 30;
StageEntry StageEntryFor(int stageNo, int theme, int openFlag, int themeStars, int bossClear);

// Where pressing an entry leads, by its number over all themes (stage +
// 21 x theme): 1 is the tutorial (stage 1 of theme 0), a positive multiple
// of 21 a theme's boss, anything else the stage itself.
enum class StageExit { Tutorial, Boss, Stage };
StageExit StageExitFor(int totalStageNo);

}  // namespace vz
