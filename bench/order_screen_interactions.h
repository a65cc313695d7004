// The order screen as a cashier works it after sign-in, at menus of several sizes, in both
// layouts: each step timed to the settled frame it leads to.
#pragma once

#include <QString>

namespace kvbench {

// Registers the steps with Google Benchmark, after the benchmarks registered before. Each menu
// size gets its boxes in a folder under scratchFolder; the preferences must already be open.
void registerInteractionBenchmarks(const QString& scratchFolder);
// Closes the last window (a filtered run may end before its size's last step does); before the
// application object goes.
void endInteractionBenchmarks();
// The table of medians by step and menu size, with the aims, for the end of the run.
void printInteractionSummary();

} // namespace kvbench
