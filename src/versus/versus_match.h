#pragma once
// The match the duel is played in: best of five rounds, the first player to
// win three takes it. One round is the duel as the scene plays it; the
// match only counts rounds and decides when to stop.
namespace vz {

struct VersusMatch {
  // Three wins out of five: a match can never tie, and it lasts at most
  // five rounds, one marker each.
  static constexpr int kRoundsToWin = 3;
  static constexpr int kMaxRounds = 2 * kRoundsToWin - 1;
};

// The player (1 or 2) who has won the match with these scores, 0 while it
// goes on.
inline int MatchWinner(int player1Score, int player2Score, int roundsToWin = VersusMatch::kRoundsToWin) {
  if (player1Score >= roundsToWin) return 1;
  if (player2Score >= roundsToWin) return 2;
  return 0;
}

}  // namespace vz
