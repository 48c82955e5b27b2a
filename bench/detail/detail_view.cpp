// The contact detail screen on the generated 100,000-person database,
// headless, for a person of 10 linked contacts with over 100 child records:
// how many rebuilds a burst of ten changes within two seconds costs. Its
// first frame is measured with every other screen's (screens/first_frames).
#include "BenchFigures.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchScreen.h"
#include "ContactsBenchData.h"
#include "ContactsDetails.h"
#include "CtDetailView.h"

#include <Elementary.h>
#include <benchmark/benchmark.h>
#include <contacts.h>


namespace {

using ct::bench::BenchScreen;
using ct::bench::pumpFor;

ct::bench::BenchDatabase g_db;

// Ten changes of the shown person 0.15 s apart, then quiet until the
// coalescing period is over: the rebuild count is the figure.
void BM_DetailViewChangeBurst(benchmark::State& state)
{
	BenchScreen screen(480, 800);
	int contactId = ct::bench::firstContactId(g_db.bigPersonId, CONTACTS_MATCH_EQUAL);
	int rebuilds = 0;
	for (auto _ : state) {
		auto* view = static_cast<CtDetailView*>(createCtDetailView(g_db.bigPersonId, nullptr));
		screen.naviframe()->push(view);
		ct::bench::pumpUntil([view] { return !view->isBuildingRows(); }, 5.0);
		ct::bench::Clock::time_point start = ct::bench::Clock::now();
		for (int i = 0; i < 10; ++i) {
			ct::bench::touchContact(contactId, i);
			pumpFor(0.15);
		}
		pumpFor(4.5);
		state.SetIterationTime(ct::bench::seconds(start, ct::bench::Clock::now()));
		rebuilds = view->getRebuildCount();
		view->destroy();
		pumpFor(0.02);
	}
	state.counters["rebuilds"] = rebuilds;
	if (rebuilds != 2)
		state.SkipWithError("a burst of ten changes did not cost exactly two rebuilds");
}
BENCHMARK(BM_DetailViewChangeBurst)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
	g_db = ct::bench::ensureDatabase(100000);
	return ct::bench::runHeadlessBenchmarks(argc, argv);
}
