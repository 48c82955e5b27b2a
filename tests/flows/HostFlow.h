// The host application in process, in its 360x640 window over a fresh data
// folder with the demo persons, and a person's hands on it.
#pragma once

#include "DemoApp.h"
#include "PointerDriver.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ct::test {

class HostFlow : public testing::Test {
protected:
	void SetUp() override;
	void TearDown() override;

	PointerDriver& hands() { return *m_hands; }
	Evas_Object* window() const { return m_app->window(); }
	demo::DemoApp& app() { return *m_app; }
	const DrawnTexts& screen() { return m_hands->screen(); }
	// The translated text of `id`, as the screens show it.
	static std::string tr(const char* id);
	// Saves a picture of the window under the build's out/flows folder.
	void shot(const std::string& name);
	// Every text seen, one per line, for failure messages.
	std::string seenText();

private:
	std::unique_ptr<TempDataDir> m_data;
	std::unique_ptr<demo::DemoApp> m_app;
	std::unique_ptr<PointerDriver> m_hands;
};

} // namespace ct::test
