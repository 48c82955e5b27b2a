/*
 * Writes the window's visible texts to a file once drawing settles: each render restarts a short
 * timer, and __write runs only when no render follows within kQuietSeconds. The texts go to the
 * path with a ".part" suffix first and are renamed over the target, so a reader sees either the
 * old file or the new one whole.
 */
#include "DemoTextsFile.h"

#include "CanvasTexts.h"
#include "ContactsDebug.h"

#include <cstdio>
#include <fstream>

namespace ct::demo {

namespace {

// Written once the window has been still this long after drawing.
constexpr double kQuietSeconds = 0.05;

} // namespace

DemoTextsFile::DemoTextsFile(Evas_Object* win, std::string path) : m_win(win), m_path(std::move(path))
{
	evas_event_callback_add(evas_object_evas_get(m_win), EVAS_CALLBACK_RENDER_POST, __renderPostCb, this);
}

DemoTextsFile::~DemoTextsFile()
{
	// The timer is cancelled before the render callback is removed, so neither can reach this
	// object once it is gone.
	app_assist::WUiTimer::destroy(m_pending);
	evas_event_callback_del_full(evas_object_evas_get(m_win), EVAS_CALLBACK_RENDER_POST, __renderPostCb, this);
}

void DemoTextsFile::__renderPostCb(void* data, Evas*, void*)
{
	auto* self = static_cast<DemoTextsFile*>(data);
	// Cancelling the pending timer first turns a burst of renders into one write, 0.05 s after the
	// last render.
	app_assist::WUiTimer::destroy(self->m_pending);
	self->m_pending = app_assist::WUiTimer::addTimer(kQuietSeconds, [self](void*) {
		self->__write();
		return false;
	}, nullptr, self->m_win);
}

void DemoTextsFile::__write() const
{
	std::string partial = m_path + ".part";
	{
		std::ofstream out(partial, std::ios::trunc);
		for (const ct::platform::DrawnText& t : ct::platform::drawnTexts(m_win)) {
			if (t.covered)
				continue;
			std::string line = t.text;
			for (char& c : line)
				c = c == '\n' || c == '\t' ? ' ' : c;
			out << t.x << ' ' << t.y << ' ' << t.w << ' ' << t.h << ' ' << line << '\n';
		}
		if (!out)
			WWARNING("cannot write %s", partial.c_str());
	}
	if (std::rename(partial.c_str(), m_path.c_str()) != 0)
		WWARNING("cannot replace %s", m_path.c_str());
}

} // namespace ct::demo
