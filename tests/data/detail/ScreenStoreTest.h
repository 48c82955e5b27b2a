// A store per test and a headless screen over it.
#pragma once

#include "DetailTestStore.h"
#include "ScreenHarness.h"

namespace ct::test {

class ScreenStoreTest : public StoreTest {
protected:
	explicit ScreenStoreTest(int width = ScreenHarness::kWidth, int height = ScreenHarness::kHeight)
		: m_width(width), m_height(height) {}
	void SetUp() override
	{
		StoreTest::SetUp();
		m_screen = std::make_unique<ScreenHarness>(m_width, m_height);
	}
	void TearDown() override
	{
		m_screen.reset();
		StoreTest::TearDown();
	}
	int m_width, m_height;
	std::unique_ptr<ScreenHarness> m_screen;
};

} // namespace ct::test
