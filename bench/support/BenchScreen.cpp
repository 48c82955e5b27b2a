/*
 * Gives benchmarks a headless window with a naviframe and two measurements. firstFrame() hooks a
 * render-post callback to a Probe on its stack, pushes the made view and pumps the loop until the
 * first qualifying frame; it then unhooks the callback and destroys the top view. settledRows()
 * counts frames until none come for a quarter second, then reads the rows.
 */
#include "BenchScreen.h"

#include "BenchFigures.h"
#include "BenchLoop.h"
#include "CanvasTexts.h"

#include <Elementary.h>

namespace ct::bench {
namespace {

struct Probe {
	const BenchScreen::ListOf* listOf = nullptr;
	Evas_Object* window = nullptr;
	app_assist::WView* view = nullptr;
	// Raised to at least 1 by firstFrame(), so an empty list never counts as drawn.
	unsigned minRows = 1;
	BenchScreen::FirstFrame frame;
	BenchScreen::FirstFrame fullest; // the first frame of the most rows seen
	double cpuStart = 0;
	Clock::time_point wallStart;
	bool shown = false;
};

// Genlist realizes the rows in view.
unsigned realizedRows(Evas_Object* genlist)
{
	Eina_List* realized = elm_genlist_realized_items_get(genlist);
	unsigned rows = eina_list_count(realized);
	eina_list_free(realized);
	return rows;
}

// The times are read first, so that looking at the frame is not counted.
void renderPostCb(void* data, Evas*, void*)
{
	double cpu = processCpuSeconds();
	Clock::time_point wall = Clock::now();
	auto* probe = static_cast<Probe*>(data);
	// Frames drawn while make() runs, before view is set, are ignored, and so is every frame after
	// the first counted one.
	if (probe->shown || !probe->view)
		return;
	unsigned rows = 0;
	// An empty listOf means a screen without a list: the first frame after the push counts, with
	// its drawn texts as the rows.
	if (*probe->listOf) {
		Evas_Object* list = (*probe->listOf)(probe->view);
		rows = list ? realizedRows(list) : 0;
		if (rows > probe->fullest.rows)
			probe->fullest = {cpu - probe->cpuStart, seconds(probe->wallStart, wall), rows};
		if (rows < probe->minRows)
			return;
	} else {
		rows = static_cast<unsigned>(ct::platform::drawnTexts(probe->window).size());
	}
	probe->shown = true;
	probe->frame.cpu = cpu - probe->cpuStart;
	probe->frame.wall = seconds(probe->wallStart, wall);
	probe->frame.rows = rows;
}

} // namespace

BenchScreen::BenchScreen(int width, int height)
	: m_window("bench", width, height)
{
	m_naviframe = new app_assist::WNaviframe(&m_window);
	m_naviframe->create(m_window.getBaseLayoutEvasObj(), nullptr);
	m_window.setContent(m_naviframe->getEvasObj());
	pumpFor(0.1);
}

BenchScreen::~BenchScreen()
{
	m_naviframe->destroy();
	pumpFor(0.05);
}

Evas* BenchScreen::canvas()
{
	return evas_object_evas_get(m_window.getEvasObj());
}

BenchScreen::FirstFrame BenchScreen::firstFrame(const std::function<app_assist::WView*()>& make, const ListOf& listOf,
	unsigned rows)
{
	Probe probe;
	probe.listOf = &listOf;
	probe.minRows = rows > 0 ? rows : 1;
	probe.window = window();
	evas_event_callback_add(canvas(), EVAS_CALLBACK_RENDER_POST, renderPostCb, &probe);
	probe.wallStart = Clock::now();
	probe.cpuStart = processCpuSeconds();
	probe.view = make();
	m_naviframe->push(probe.view);
	pumpUntil([&] { return probe.shown; }, 20.0);
	// The callback must be removed before probe, which lives on this stack, goes away.
	evas_event_callback_del_full(canvas(), EVAS_CALLBACK_RENDER_POST, renderPostCb, &probe);
	if (app_assist::WView* top = m_naviframe->getTopView())
		top->destroy();
	pumpFor(0.02);
	// A list that once showed a row more than it settles with (a form that
	// scrolls its focused entry into view) stands by its fullest frame.
	if (!probe.shown && probe.fullest.rows + 1 >= probe.minRows)
		return probe.fullest;
	// This is reached when a frame was shown, or when the fullest frame fell two or more rows
	// short: with 12 rows wanted, a fullest of 11 is returned above, but a fullest of 10 returns
	// this frame with its -1 times.
	return probe.frame;
}

} // namespace ct::bench

namespace ct::bench {

unsigned BenchScreen::settledRows(const std::function<app_assist::WView*()>& make, const ListOf& listOf)
{
	int frames = 0;
	auto countFrame = [](void* data, Evas*, void*) { ++*static_cast<int*>(data); };
	evas_event_callback_add(canvas(), EVAS_CALLBACK_RENDER_POST, countFrame, &frames);
	app_assist::WView* view = make();
	m_naviframe->push(view);
	// Settled: nothing drawn for a quarter of a second.
	int seen = -1;
	Clock::time_point quietSince = Clock::now();
	pumpUntil([&] {
		// Each newly rendered frame restarts the quiet span; the 5.0 argument bounds the wait.
		if (frames != seen) {
			seen = frames;
			quietSince = Clock::now();
		}
		return seconds(quietSince, Clock::now()) > 0.25;
	}, 5.0);
	evas_event_callback_del_full(canvas(), EVAS_CALLBACK_RENDER_POST, countFrame, &frames);
	Evas_Object* list = listOf ? listOf(view) : nullptr;
	// The rows are read before the view is destroyed, by the same list-or-texts rule as the first
	// frame.
	unsigned rows = listOf ? (list ? realizedRows(list) : 0)
			       : static_cast<unsigned>(ct::platform::drawnTexts(window()).size());
	view->destroy();
	pumpFor(0.02);
	return rows;
}

} // namespace ct::bench
