// The overhead display's benchmark page (cheat menu): times the steps of
// composing and drawing a picture over a number of iterations.
#pragma once

namespace vantor {

class CMDisplay;

// The page: "*** CMDisplay Benchmarks ***", a choice, the iterations, then
// "Start time: ..." and "End time: ..." around the timed loop; again until
// 0 (or a quit request).
void RunDisplayBenchmark(CMDisplay& display);

// One timed run of a page item (1 CreateSTMap, 2 CreateSFMap, 3 Display,
// 4 FS buffer, 5 FSB display test), with its time stamps and messages. The
// display's drawing mode is restored afterwards. False for an unknown item
// or a failed step.
bool RunDisplayBenchmarkItem(CMDisplay& display, int item, int iterations);

}  // namespace vantor
