#pragma once
// Handing freed memory back to the system during a long run.
//
//   ReturnFreedMemory();   // from the frame loop, at most every kTrimEvery
//
// A windowed infinite run's live heap is flat (a heap profile of 4 and of
// 14 minutes holds the same allocations), yet its resident memory crept up
// a few MiB in its first half hour: the C library keeps the pages of what
// was freed (labels' pixels, the driver's per-frame buffers) inside its
// arenas and hands them to the next request of a size that fits, and the
// pieces that never fit again stay resident. Trimming every half minute
// hands them back, so what a long run holds is what it uses.
//
// A browser page's heap only ever grows; there is nothing to hand back and
// this does nothing.
namespace vz {

// Seconds of real time between two trims. A trim of the game's arenas costs
// well under a millisecond; every half minute is far below any frame's
// budget and far above the pace at which the heap takes in new pieces.
inline constexpr double kTrimEvery = 30.0;

void ReturnFreedMemory();

}  // namespace vz
