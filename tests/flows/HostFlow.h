// The host application in process, in its 360x640 window over a fresh data
// folder with the demo persons, and a person's hands on it.
#pragma once

#include "DemoApp.h"
#include "PointerDriver.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ct::test {

// Where something is drawn, in window coordinates.
struct Box {
	int x = 0, y = 0, w = 0, h = 0;
	int centreX() const { return x + w / 2; }
	int centreY() const { return y + h / 2; }
};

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

	// A person's own screens: the detail screen and its title bar.
	// Taps `name` in the person list; true once that person's detail screen shows.
	bool openPerson(const std::string& name);
	// The title bar's ⋯ button, where a person sees it (nullopt when none shows).
	std::optional<Box> moreButton();
	// Taps the ⋯ button, then the menu entry `textId`; false when either is missing.
	bool chooseFromMore(const char* textId);
	// The buttons drawn on the row of `text`, to its right, from left to right
	// (a number's call and message buttons).
	std::vector<Box> buttonsBeside(const std::string& text);
	// The buttons drawn between the title bar and `text`, in reading order
	// (pictures a person taps).
	std::vector<Box> buttonsAbove(const std::string& text);
	// Taps the last seen text that reads `text` (a popup's button under a
	// title of the same words); false when none is seen.
	bool tapLast(const std::string& text);
	// Notices the stand-in applications posted since the test began, oldest first.
	static std::vector<std::string> notices();
	// The text on the clipboard, as a paste would give it ("" when none).
	std::string clipboardText();
	// Opens a screen of the host by name, as `contacts-demo --screen NAME
	// --person ID` starts with it.
	bool openScreen(const std::string& name, int personId = 0) { return m_app->openScreen(name, personId); }

	// The language and the toolkit's scale the host starts with; a fixture
	// sets them before SetUp.
	std::string m_locale = "en_US.UTF-8";
	double m_scale = 1.0;

private:
	std::unique_ptr<TempDataDir> m_data;
	std::unique_ptr<demo::DemoApp> m_app;
	std::unique_ptr<PointerDriver> m_hands;
};

} // namespace ct::test
