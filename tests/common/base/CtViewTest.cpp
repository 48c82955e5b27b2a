/*
 * Tests that a language change reaches every open CtView, including when one view's handler closes
 * another view during the same pass, and that base layout creation and the light theme fail
 * without their resources.
 */
#include "CtLightTheme.h"
#include "CtView.h"
#include "../CommonTestSupport.h"

#include <vconf.h>

using ct::test::pumpUntil;

namespace {

class CountingView : public CtView {
public:
	// When given a pointer, the view resets that owner on each change, closing another view.
	explicit CountingView(std::unique_ptr<CountingView>* closeOnChange = nullptr)
		: m_closeOnChange(closeOnChange) {}
	void onLanguageChanged() override
	{
		++changes;
		if (m_closeOnChange)
			m_closeOnChange->reset();
	}
	int changes = 0;

private:
	std::unique_ptr<CountingView>* m_closeOnChange;
};

using CtViewTest = ct::test::WindowTest;

} // namespace

TEST_F(CtViewTest, LanguageChangeReachesEveryOpenScreen)
{
	auto first = std::make_unique<CountingView>();
	std::unique_ptr<CountingView> closed = std::make_unique<CountingView>();
	CountingView closer(&closed);
	// Three views are open: first, closed and closer.
	EXPECT_EQ(3, CtView::getOpenViewCount());

	CtView::changeLanguage("de_DE.UTF-8");
	EXPECT_EQ(1, first->changes);
	EXPECT_EQ(1, closer.changes);
	EXPECT_FALSE(closed) << "closed by another screen while re-translating";
	// closer closes closed during the pass, so the open count drops to 2.
	EXPECT_EQ(2, CtView::getOpenViewCount());

	// Changing the language setting also reaches the views, once the main loop runs.
	ASSERT_EQ(0, vconf_set_str(VCONFKEY_LANGSET, "en_US.UTF-8"));
	EXPECT_TRUE(pumpUntil([&] { return first->changes == 2; }));
	first.reset();
	EXPECT_EQ(1, CtView::getOpenViewCount());
	// A null language still reaches the remaining view.
	CtView::changeLanguage(nullptr);
	EXPECT_EQ(2, closer.changes);
}

// The light look is the screens' check's; without resources it is left out.
TEST_F(CtViewTest, BaseLayoutAndLightThemeFailCleanlyWithoutTheirResources)
{
	ct::test::TempDataDir dir;
	const std::string resources = getenv("CONTACTS_RES_DIR") ? getenv("CONTACTS_RES_DIR") : "";
	// The resource dir is pointed at an empty temp dir and restored at the end.
	setenv("CONTACTS_RES_DIR", dir.path().c_str(), 1);
	EXPECT_FALSE(CtLightTheme::apply());
	EXPECT_FALSE(CtLightTheme::isApplied());
	CountingView view;
	// No file, no parent, or an unknown group: each gives nullptr.
	EXPECT_EQ(nullptr, view.createBaseLayout(m_window, nullptr, nullptr));
	EXPECT_EQ(nullptr, view.createBaseLayout(nullptr, nullptr, nullptr));
	EXPECT_EQ(nullptr, view.createBaseLayout(m_window, "contacts/detail_layout.edj", "no/such/group"));
	setenv("CONTACTS_RES_DIR", resources.c_str(), 1);
}
