// The processing popup the sharing screens show, which only its owner can close.
#include "../CommonTestSupport.h"

#include "ContactsCommon.h"
#include "CtLoadingPopup.h"
#include "ScreenHarness.h"
#include "WView.h"

using namespace ct::test;

namespace {

// A bare view with the stock application layout, so the progress bar and label the harness finds
// below can only come from the popup.
class PlainView : public app_assist::WView {
protected:
	Evas_Object* onCreate(Evas_Object* parent, void*) override
	{
		Evas_Object* layout = elm_layout_add(parent);
		elm_layout_theme_set(layout, "layout", "application", "default");
		return layout;
	}
};

} // namespace

TEST(LoadingPopup, ShowsItsTextAndIgnoresBackUntilItsOwnerClosesIt)
{
	ScreenHarness screen;
	auto* view = new PlainView;
	ASSERT_TRUE(screen.push(view));
	auto* popup = new CtLoadingPopup("IDS_PB_BODY_PROCESSING_ING");
	view->attachPopup(popup);
	screen.pumpFrames(3);
	// The weak pointer lets the test see whether the popup still exists without touching a freed
	// object; it must stay live until the owner destroys it.
	auto alive = popup->getWeakPtr();
	ASSERT_FALSE(alive.expired());
	EXPECT_EQ(screen.findWidgets("Elm_Progressbar").size(), 1u);
	auto labels = screen.findWidgets("Elm_Label");
	ASSERT_EQ(labels.size(), 1u);
	EXPECT_STREQ(elm_object_text_get(labels[0]), ContactsCommon::translate("IDS_PB_BODY_PROCESSING_ING"));

	EXPECT_TRUE(screen.savePng(shotPath("loading_popup")));

	// Both ways a user could try to dismiss the popup: the back key, and a tap on the blocked area
	// outside it. Neither may close it, and the back key must not pop the view underneath either.
	screen.sendBackKey();
	evas_object_smart_callback_call(popup->getEvasObj(), "block,clicked", nullptr);
	screen.pumpFrames(3);
	EXPECT_FALSE(alive.expired());
	EXPECT_EQ(screen.viewCount(), 1) << "the back key reached the view under the popup";

	// Only the owner's explicit destroy ends the popup; once frames are pumped, the weak pointer
	// has expired.
	popup->destroy();
	screen.pumpFrames(3);
	EXPECT_TRUE(alive.expired());
}
