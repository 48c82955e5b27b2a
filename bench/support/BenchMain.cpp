/*
 * Sets up a headless toolkit and the contacts connection, runs the benchmarks named on the command
 * line, then shuts both down in reverse order.
 */
#include "BenchMain.h"

#include <Elementary.h>
#include <benchmark/benchmark.h>
#include <contacts.h>

#include <cstdlib>

namespace ct::bench {

int runHeadlessBenchmarks(int argc, char** argv, const std::function<void()>& prepare)
{
	// The last argument 0 keeps an engine already chosen in the environment.
	setenv("ELM_ENGINE", "buffer", 0);
	setenv("ECORE_EVAS_ENGINE", "buffer", 0);
	elm_init(0, nullptr);
	elm_config_transition_duration_factor_set(0.0);
	if (contacts_connect() != CONTACTS_ERROR_NONE) {
		elm_shutdown();
		return 1;
	}
	if (prepare)
		prepare();
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	contacts_disconnect();
	elm_shutdown();
	return 0;
}

} // namespace ct::bench
