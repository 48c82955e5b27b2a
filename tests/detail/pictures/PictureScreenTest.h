// A headless screen with a fresh store, real picture files and a place for
// screenshots, for the picture and mark-as-default screen tests.
#pragma once

#include "../../data/myprofile/MyProfileTestStore.h"
#include "TestPictures.h"

#include "CtLightTheme.h"
#include "CtView.h"
#include "ScreenHarness.h"

#include <fstream>
#include <memory>
#include <string>

namespace ct::test {

class PictureScreenTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
		CtView::changeLanguage("en_US.UTF-8");
		// The look of the host application, so that screenshots show what a person sees.
		CtLightTheme::apply();
		m_screen = std::make_unique<ScreenHarness>(360, 640);
	}
	void TearDown() override
	{
		m_screen.reset();
		CtLightTheme::remove();
		contacts_disconnect();
	}

	// A PNG of one colour, 320 pixels square.
	std::string writePicture(const char* name, int r, int g, int b)
	{
		return writePlainPicture(m_screen->win(), m_dir.file(name), r, g, b, 320);
	}

	std::string writeText(const char* name)
	{
		std::string path = m_dir.file(name);
		std::ofstream(path) << "not a picture";
		return path;
	}

	TempDataDir m_dir;
	std::unique_ptr<ScreenHarness> m_screen;
};

} // namespace ct::test
