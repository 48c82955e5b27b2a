// The share-fields screen on the generated 100,000-person database,
// headless, for a person of 10 linked contacts with over 100 child records:
// one mark (recount, title and preview, which composes the whole text
// again), and composing the text of a hundred marked fields on its own. Its
// first frame is measured with every other screen's (screens/first_frames).
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchScreen.h"
#include "ContactsBenchData.h"
#include "ContactsDetails.h"
#include "CtShareContactText.h"
#include "CtShareContactView.h"
#include "CtShareContactViewItem.h"

#include <Elementary.h>
#include <benchmark/benchmark.h>
#include <contacts.h>

#include <string>
#include <vector>

namespace {

using ct::bench::BenchScreen;
using ct::bench::pumpFor;

ct::bench::BenchDatabase g_db;

std::vector<CtShareContactViewItem*> fieldRows(CtShareContactView* view)
{
	std::vector<CtShareContactViewItem*> rows;
	for (Elm_Object_Item* item = elm_genlist_first_item_get(view->getGenlist()); item; item = elm_genlist_item_next_get(item)) {
		auto* base = static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item));
		if (auto* row = dynamic_cast<CtShareContactViewItem*>(base))
			rows.push_back(row);
	}
	return rows;
}

void select(CtShareContactViewItem* row)
{
	elm_genlist_item_selected_set(row->getElmObjectItem(), EINA_FALSE);
	elm_genlist_item_selected_set(row->getElmObjectItem(), EINA_TRUE);
}

// Marks every field one after the other; the figure is the time of one mark.
void BM_ShareViewMarkOneField_BigPerson(benchmark::State& state)
{
	BenchScreen screen(360, 640);
	auto* view = static_cast<CtShareContactView*>(createCtShareContactView(g_db.bigPersonId, nullptr));
	screen.naviframe()->push(view);
	pumpFor(0.2);
	std::vector<CtShareContactViewItem*> rows = fieldRows(view);
	if (rows.empty()) {
		state.SkipWithError("the person has no fields");
		return;
	}
	size_t next = 0;
	for (auto _ : state) {
		select(rows[next]);
		next = (next + 1) % rows.size();
	}
	state.counters["text_bytes"] = static_cast<double>(view->composeText().size());
	view->destroy();
	pumpFor(0.02);
}
BENCHMARK(BM_ShareViewMarkOneField_BigPerson)->Unit(benchmark::kMicrosecond);

void BM_ShareTextOfAHundredFields(benchmark::State& state)
{
	const std::string value(60, 'x');
	for (auto _ : state) {
		CtShareContactText text("Maximiliana Alexandra");
		for (int i = 0; i < 100; ++i)
			text.appendField("Mobile", value);
		benchmark::DoNotOptimize(text.getText());
	}
}
BENCHMARK(BM_ShareTextOfAHundredFields)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
	g_db = ct::bench::ensureDatabase(100000);
	return ct::bench::runHeadlessBenchmarks(argc, argv);
}
