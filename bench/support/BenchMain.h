// The body of a screen benchmark's main(): the toolkit headless (buffer
// engine, no transitions), the contacts store connected, `prepare` (may be
// empty) run once before the benchmarks, and everything shut down after.
#pragma once

#include <functional>

namespace ct::bench {

// 1 when the store cannot be connected, else 0.
int runHeadlessBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {});

} // namespace ct::bench
