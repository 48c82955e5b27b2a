// For scripts that drive the host's real window (scripts/real-window-smoke):
// after the window draws, the texts a person sees are written to a file, one
// per line ("x y w h text", the visible part in window coordinates), so a
// script can find where to click. Replaced whole each time; off unless asked
// for with $CONTACTS_DEMO_TEXTS.
#pragma once

#include "WUiTimer.h"

#include <Evas.h>

#include <string>

namespace ct::demo {

class DemoTextsFile {
public:
	DemoTextsFile(Evas_Object* win, std::string path);
	~DemoTextsFile();
	DemoTextsFile(const DemoTextsFile&) = delete;
	DemoTextsFile& operator=(const DemoTextsFile&) = delete;

private:
	static void __renderPostCb(void* data, Evas* canvas, void* eventInfo);
	void __write() const;

	Evas_Object* m_win;
	std::string m_path;
	app_assist::WUiTimerHandle m_pending;
};

} // namespace ct::demo
