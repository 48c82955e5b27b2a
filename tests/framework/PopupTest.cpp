/*
 * These tests cover WPopup and WToastPopup: button order, button callbacks that keep the popup
 * open through their bool* out-parameter, and replacement by a newer popup. They also cover the
 * back key, closing together with the owning view, and a button that destroys its own view. Weak
 * pointers observe each lifetime, and pumpUntilIdle lets any deferred deletion finish before it is
 * checked.
 */
#include "ScreenHarness.h"
#include "TestViews.h"

#include "WPopup.h"
#include "WToastPopup.h"

using namespace ct::test;
using app_assist::WPopup;
using app_assist::WToastPopup;

namespace {

// Cancel leaves *destroyPopup as the popup set it. OK sets it to !keepOnOk, so passing true keeps
// the popup open after OK. clicks is captured by reference and must outlive the popup.
WPopup* makeTwoButtonPopup(std::vector<std::string>& clicks, bool keepOnOk = false)
{
	auto* popup = new WPopup("Title", "Body text");
	popup->addButton("Cancel", [&clicks](bool*) { clicks.push_back("Cancel"); });
	popup->addButton("OK", [&clicks, keepOnOk](bool* destroyPopup) {
		clicks.push_back("OK");
		*destroyPopup = !keepOnOk;
	});
	return popup;
}

using Popup = ViewTest;
using ToastPopup = ViewTest;

} // namespace

TEST_F(Popup, ButtonsAppearInCallOrderAndANewPopupTheBackKeyOrTheViewsEndCloseIt)
{
	auto* view = pushView("v");
	std::vector<std::string> clicks;
	WPopup* popup = makeTwoButtonPopup(clicks, true);
	view->attachPopup(popup);
	screen.pumpUntilIdle();
	auto alive = popup->getWeakPtr();
	EXPECT_EQ(view->getPopup(), popup);
	Evas_Object* obj = popup->getEvasObj();
	// The first button added goes to the "button1" part.
	EXPECT_EQ("Cancel", ScreenHarness::buttonLabel(elm_object_part_content_get(obj, "button1")));
	ASSERT_TRUE(ScreenHarness::click(screen.findButton("OK")));
	EXPECT_FALSE(alive.expired()); // the callback kept it open
	ASSERT_TRUE(ScreenHarness::click(screen.findButton("Cancel")));
	// The popup is closed after the click, so the weak pointer only expires once the loop has run.
	screen.pumpUntilIdle();
	EXPECT_TRUE(alive.expired());
	EXPECT_EQ(clicks, (std::vector<std::string> { "OK", "Cancel" }));
	// The view drops its reference once its popup is gone.
	EXPECT_EQ(view->getPopup(), nullptr);
	EXPECT_EQ(screen.findButton("OK"), nullptr);

	WPopup* first = makeTwoButtonPopup(clicks);
	view->attachPopup(first);
	auto aliveFirst = first->getWeakPtr();
	popup = new WPopup("Second", nullptr);
	popup->setContent([](Evas_Object* parent) {
		Evas_Object* label = elm_label_add(parent);
		elm_object_text_set(label, "built content");
		return label;
	});
	int backs = 0;
	popup->setOnBack([&backs](bool*) { ++backs; });
	// A view holds one popup: attaching this one destroys first immediately, with no pumping.
	view->attachPopup(popup);
	EXPECT_TRUE(aliveFirst.expired());
	// The builder given to setContent ran with the popup as parent, and its label became the
	// content.
	EXPECT_STREQ(elm_object_text_get(elm_object_content_get(popup->getEvasObj())), "built content");
	alive = popup->getWeakPtr();
	auto aliveView = view->getWeakPtr();
	screen.sendBackKey();
	EXPECT_EQ(backs, 1);
	// The back key runs the onBack callback and closes the popup, while the view stays.
	EXPECT_TRUE(alive.expired());
	EXPECT_FALSE(aliveView.expired());

	view->attachPopup(popup = makeTwoButtonPopup(clicks));
	alive = popup->getWeakPtr();
	view->popOut();
	screen.pumpUntilIdle();
	EXPECT_TRUE(alive.expired());
	EXPECT_TRUE(aliveView.expired());
	// Closing with the view runs no button callback, so clicks still holds only the two from the
	// start.
	EXPECT_EQ(clicks.size(), 2u);

	auto* crowded = new WPopup(); // a fourth button is refused
	for (int i = 0; i < 4; ++i)
		crowded->addButton("b", nullptr);
	// crowded was never attached to a view, so the test frees it itself.
	crowded->destroy();
}

TEST_F(Popup, ButtonThatDestroysItsOwnViewDoesNotCrash)
{
	auto* below = pushView("below");
	auto* view = pushView("v");
	auto* popup = new WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_PB_HEADER_DISCARD_CHANGES_ABB");
	// The callback destroys the very view that owns the popup while the click is still being
	// handled.
	popup->addButton("Discard", [view](bool*) { view->destroy(); });
	auto* second = new WPopup();
	// second is attached later, to the view below, so its button pops out a view that is not the
	// popup's current top.
	second->addButton("Leave", [below](bool*) { below->popOut(); });
	view->attachPopup(popup);
	auto aliveView = view->getWeakPtr();
	auto alivePopup = popup->getWeakPtr();

	ASSERT_TRUE(ScreenHarness::click(screen.findButton("Discard")));
	screen.pumpUntilIdle();
	EXPECT_TRUE(aliveView.expired());
	EXPECT_TRUE(alivePopup.expired());
	EXPECT_EQ(screen.topView(), below);

	// The same through popOut, from a popup attached to the view below.
	below->attachPopup(second);
	auto aliveBelow = below->getWeakPtr();
	ASSERT_TRUE(ScreenHarness::click(screen.findButton("Leave")));
	screen.pumpUntilIdle();
	EXPECT_TRUE(aliveBelow.expired());
}

TEST_F(ToastPopup, ClosesItselfAfterItsTimeout)
{
	auto* toast = new WToastPopup("Saved", 0.2);
	// No owner view is given, and the window is the parent.
	ASSERT_TRUE(toast->create(screen.win(), nullptr));
	auto alive = toast->getWeakPtr();
	EXPECT_STREQ(elm_object_text_get(toast->getEvasObj()), "Saved");
	// With a 0.2 second timeout, pumpUntil returns true once the toast has deleted itself.
	EXPECT_TRUE(screen.pumpUntil([&] { return alive.expired(); }));
}
