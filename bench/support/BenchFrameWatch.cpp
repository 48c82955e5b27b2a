/*
 * Watches the window's buffer after renders. The render-post callback stamps the times and queues
 * one compare job. A frame that changes enough pixels moves the last-change times. start() keeps
 * the current picture as the baseline, and settle() pumps the loop until the quiet span has
 * passed.
 */
#include "BenchFrameWatch.h"

#include "BenchFigures.h"
#include "BenchLoop.h"

#include <cstring>

namespace ct::bench {
namespace {

double wallNow()
{
	return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

} // namespace

// A blinking text cursor changes a sliver of the window forever: changes
// of less than a thousandth of its pixels do not count.
BenchFrameWatch::BenchFrameWatch(Evas_Object* window)
	: m_canvas(evas_object_evas_get(window)), m_ecoreEvas(ecore_evas_ecore_evas_get(m_canvas))
{
	int w = 0, h = 0;
	ecore_evas_geometry_get(m_ecoreEvas, nullptr, nullptr, &w, &h);
	m_lastPixels.assign(static_cast<size_t>(w) * h, 0);
	// At 360x640 that is 230 of 230,400 pixels.
	m_minChangedPixels = w * h / 1000;
	evas_event_callback_add(m_canvas, EVAS_CALLBACK_RENDER_POST, __renderPostCb, this);
}

BenchFrameWatch::~BenchFrameWatch()
{
	evas_event_callback_del_full(m_canvas, EVAS_CALLBACK_RENDER_POST, __renderPostCb, this);
	if (m_compareJob)
		ecore_job_del(m_compareJob);
}

void BenchFrameWatch::start()
{
	// Keeps the current picture, so only frames drawn after the tap count as changes.
	__changedPixels();
	m_startWall = wallNow();
	m_startCpu = processCpuSeconds();
	m_lastWall = m_lastCpu = -1;
	m_frames = 0;
}

// The frame is compared just after, outside the drawing.
void BenchFrameWatch::__renderPostCb(void* data, Evas*, void*)
{
	auto* self = static_cast<BenchFrameWatch*>(data);
	self->m_frameCpu = processCpuSeconds();
	self->m_frameWall = wallNow();
	// Several renders before the job runs share that one job, which compares the latest picture
	// using the times of the latest render.
	if (!self->m_compareJob)
		self->m_compareJob = ecore_job_add(__compareJobCb, self);
}

void BenchFrameWatch::__compareJobCb(void* data)
{
	auto* self = static_cast<BenchFrameWatch*>(data);
	self->m_compareJob = nullptr;
	// A frame below the threshold still becomes the kept picture, so small changes are never added
	// up across frames.
	if (self->__changedPixels() < self->m_minChangedPixels)
		return;
	self->m_lastWall = self->m_frameWall;
	self->m_lastCpu = self->m_frameCpu;
	++self->m_frames;
}

int BenchFrameWatch::__changedPixels()
{
	const auto* pixels = static_cast<const uint32_t*>(ecore_evas_buffer_pixels_get(m_ecoreEvas));
	if (!pixels)
		return 0;
	int changed = 0;
	for (size_t i = 0; i < m_lastPixels.size(); ++i)
		changed += pixels[i] != m_lastPixels[i];
	memcpy(m_lastPixels.data(), pixels, m_lastPixels.size() * sizeof(uint32_t));
	return changed;
}

BenchFrameWatch::Settled BenchFrameWatch::settle(double quiet, double maxSeconds)
{
	pumpUntil([&] {
		double since = m_lastWall >= 0 ? m_lastWall : m_startWall;
		return wallNow() - since >= quiet;
	}, maxSeconds - (wallNow() - m_startWall));
	Settled settled;
	settled.frames = m_frames;
	if (m_lastWall >= 0) {
		settled.wall = m_lastWall - m_startWall;
		settled.cpu = m_lastCpu - m_startCpu;
	}
	return settled;
}

} // namespace ct::bench
