#include "BenchScreen.h"

#include "BenchLoop.h"

#include <Elementary.h>

#include <chrono>

namespace ct::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Probe {
	const std::function<Evas_Object*(app_assist::WView*)>* listOf = nullptr;
	app_assist::WView* view = nullptr;
	unsigned rows = 0;
	Clock::time_point at;
	bool shown = false;
};

void renderPostCb(void* data, Evas*, void*)
{
	auto* probe = static_cast<Probe*>(data);
	if (probe->shown || !probe->view)
		return;
	Evas_Object* list = (*probe->listOf)(probe->view);
	if (list && elm_genlist_items_count(list) >= probe->rows) {
		probe->shown = true;
		probe->at = Clock::now();
	}
}

void countFrameCb(void* data, Evas*, void*)
{
	++*static_cast<int*>(data);
}

double secondsSince(Clock::time_point start, Clock::time_point end)
{
	return std::chrono::duration<double>(end - start).count();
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

BenchScreen::Timing BenchScreen::timeToFirstFrame(const std::function<app_assist::WView*()>& make,
	const std::function<Evas_Object*(app_assist::WView*)>& listOf, unsigned rows)
{
	Probe probe;
	probe.listOf = &listOf;
	probe.rows = rows;
	evas_event_callback_add(canvas(), EVAS_CALLBACK_RENDER_POST, renderPostCb, &probe);
	Clock::time_point start = Clock::now();
	app_assist::WView* view = make();
	m_naviframe->push(view);
	Timing timing;
	timing.pushed = secondsSince(start, Clock::now());
	probe.view = view;
	pumpUntil([&] { return probe.shown; }, 5.0);
	evas_event_callback_del_full(canvas(), EVAS_CALLBACK_RENDER_POST, renderPostCb, &probe);
	m_naviframe->getTopView()->destroy();
	pumpFor(0.02);
	if (probe.shown)
		timing.firstFrame = secondsSince(start, probe.at);
	return timing;
}

double BenchScreen::timeToNextFrame(const std::function<app_assist::WView*()>& make,
	const std::function<void(app_assist::WView*)>& shown)
{
	int frames = 0;
	evas_event_callback_add(canvas(), EVAS_CALLBACK_RENDER_POST, countFrameCb, &frames);
	Clock::time_point start = Clock::now();
	app_assist::WView* view = make();
	m_naviframe->push(view);
	pumpUntil([&] { return frames > 0; }, 5.0);
	double elapsed = secondsSince(start, Clock::now());
	evas_event_callback_del_full(canvas(), EVAS_CALLBACK_RENDER_POST, countFrameCb, &frames);
	if (shown)
		shown(view);
	view->destroy();
	pumpFor(0.02);
	return elapsed;
}

} // namespace ct::bench
