// Shared by the common-layer test programs: a store or a window per test
// and owned C texts.
#pragma once

#include "../data/detail/DetailTestStore.h"

#include <Elementary.h>

namespace ct::test {

using CText = std::unique_ptr<char, decltype(&free)>;

inline CText take(char* text)
{
	return CText(text, free);
}

// The main loop per test.
class LoopTest : public ::testing::Test {
protected:
	void SetUp() override { ecore_init(); }
	void TearDown() override { ecore_shutdown(); }
};

// The toolkit and a plain window per test.
class WindowTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		elm_init(0, nullptr);
		m_window = elm_win_add(nullptr, "common-test", ELM_WIN_BASIC);
	}
	void TearDown() override
	{
		evas_object_del(m_window);
		elm_shutdown();
	}
	Evas_Object* m_window = nullptr;
};

} // namespace ct::test
