// A headless screen with a fresh store, real picture files and a place for
// screenshots, for the picture and mark-as-default screen tests.
#pragma once

#include "../../data/detail/ScreenStoreTest.h"
#include "../../data/myprofile/MyProfileTestStore.h"
#include "TestPictures.h"

#include "CtLightTheme.h"
#include "CtView.h"
#include "ScreenHarness.h"

#include <memory>
#include <string>

namespace ct::test {

class PictureScreenTest : public ScreenStoreTest {
protected:
	PictureScreenTest() : ScreenStoreTest(360, 640) {}
	void SetUp() override
	{
		CtView::changeLanguage("en_US.UTF-8");
		// The look of the host application, so that screenshots show what a person sees.
		CtLightTheme::apply();
		ScreenStoreTest::SetUp();
	}
	void TearDown() override
	{
		ScreenStoreTest::TearDown();
		CtLightTheme::remove();
	}

	// A PNG of one colour, 320 pixels square.
	std::string writePicture(const char* name, int r, int g, int b)
	{
		return writePlainPicture(m_screen->win(), m_dir.file(name), r, g, b, 320);
	}
};

} // namespace ct::test
