#pragma once
// The numbers a stage's outcome is told in, shared by every folder that
// reads them (the stage, the world's coin bursts, the bots, the tests).
// They are saved, traced ("judge N", "stage-end N", "stage over: end N")
// and index authored lists (the judgement captions of the play scene), so
// each keeps its number for good.

namespace vz {

// Hero2::JudgeNo: how the last slash was judged. The hero itself gives
// Miss, Varko and SuperVarko; Good and Great are steps the coin bursts and
// the caption list still know.
inline constexpr int kJudgeMiss = 0;
inline constexpr int kJudgeGood = 1;
inline constexpr int kJudgeGreat = 2;
inline constexpr int kJudgeVarko = 3;       // all five enemies in one slash
inline constexpr int kJudgeSuperVarko = 4;  // the same with the fever full: a super slash

// GM2::EndNo: how the stage ended. Before the end it holds kEndGameOver as
// well; GM2::GameOver is what makes it an end.
inline constexpr int kEndGameOver = 0;      // out of time or fallen, no continue
inline constexpr int kEndMissionClear = 1;  // a themed stage's mission met
inline constexpr int kEndMuhanOver = 2;     // an infinite-mode run over, cleared or fallen

}  // namespace vz
