#include "AppControlRouter.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "CtCommonTextUtil.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "CtDrawnButton.h"
#include "CtLightTheme.h"
#include "CtObjectWatch.h"
#include "PointerDriver.h"
#include "ScreenHarness.h"
#include "TestPictures.h"
#include "../CommonTestSupport.h"

#include <vconf.h>

#include <memory>

using namespace ct::test;

namespace {

// `m_dir` is declared first, so `m_screen` is destroyed before it.
class WidgetUtilTest : public ::testing::Test {
protected:
	Evas_Object* parent() { return m_screen.win(); }
	std::string picture(int w, int h)
	{
		// Both colours are the same, so the picture is plain. The file name holds the size, so
		// each size gets its own file.
		return writeBandedPicture(parent(), m_dir.file("pic" + std::to_string(w) + "x" + std::to_string(h) + ".png"), w, h,
			0xFF000000, 0xFF000000);
	}
	TempDataDir m_dir;
	ScreenHarness m_screen;
};

} // namespace

TEST_F(WidgetUtilTest, SmallPicturesAreLowSizeAndUnreadableOnesAreNot)
{
	EXPECT_TRUE(ctCommonIsLowSizeImage(parent(), picture(120, 120).c_str()));
	// A 900×100 picture counts as low size even though it is 900 wide, while 720×540 does not.
	// Unreadable paths and null arguments give false.
	EXPECT_TRUE(ctCommonIsLowSizeImage(parent(), picture(900, 100).c_str()));
	EXPECT_FALSE(ctCommonIsLowSizeImage(parent(), picture(720, 540).c_str()));
	EXPECT_FALSE(ctCommonIsLowSizeImage(parent(), "/no/such/picture.png"));
	EXPECT_FALSE(ctCommonIsLowSizeImage(nullptr, picture(10, 10).c_str()));
	EXPECT_FALSE(ctCommonIsLowSizeImage(parent(), nullptr));

	// An empty path gives no mask image.
	EXPECT_EQ(nullptr, ctCommonCreateMaskImageForCallerId(parent(), "", 56));
}

TEST_F(WidgetUtilTest, ApplicationsAreAvailableWhileTheirHandlersAreRegisteredAndAddAccountAsksForContactAccounts)
{
	// This handler accepts any request without replying.
	auto accept = [](app_control_h, const ct::appcontrol::Reply&) { return 0; };
	std::string maps, extras;
	EXPECT_FALSE(ctCommoncheckEmailAppEnable());
	EXPECT_FALSE(ctCommoncheckAccountAppEnable());
	EXPECT_FALSE(ctCommonLaunchAddAccount());
	EXPECT_FALSE(ctCommontGetMapsAppId(maps));
	EXPECT_EQ("", maps);
	{
		// These registrations last until the block ends, after which the email and maps checks
		// turn false again.
		auto email = ct::appcontrol::registerOperationHandler(APP_CONTROL_OPERATION_COMPOSE, accept);
		auto account = ct::appcontrol::registerAppHandler(CT_ACCOUNT_APP_ID,
			[&](app_control_h request, const ct::appcontrol::Reply&) {
				// The account handler records the "mode" and "capability_filter" extras that the
				// add-account launch sends.
				for (const char* key : {"mode", "capability_filter"}) {
					char* value = nullptr;
					app_control_get_extra_data(request, key, &value);
					extras += std::string(key) + "=" + (value ? value : "") + ";";
					free(value);
				}
				return 0;
			});
		auto viewer = ct::appcontrol::registerOperationHandler(APP_CONTROL_OPERATION_VIEW, accept);
		EXPECT_TRUE(ctCommoncheckEmailAppEnable());
		ASSERT_TRUE(ctCommonLaunchAddAccount());
		EXPECT_EQ(extras, "mode=add_account;capability_filter=" ACCOUNT_SUPPORTS_CAPABILITY_CONTACT ";");
		// With only a generic view handler, the geo viewer id is picked. Once `MAPS_APP_ID` is
		// registered, that id is returned instead.
		EXPECT_TRUE(ctCommontGetMapsAppId(maps));
		EXPECT_EQ(CT_GEO_VIEWER_ID, maps);
		auto mapsApp = ct::appcontrol::registerAppHandler(MAPS_APP_ID, accept);
		EXPECT_TRUE(ctCommontGetMapsAppId(maps));
		EXPECT_EQ(MAPS_APP_ID, maps);
	}
	EXPECT_FALSE(ctCommoncheckEmailAppEnable());
	EXPECT_FALSE(ctCommontGetMapsAppId(maps));
}

TEST_F(WidgetUtilTest, AWatchForgetsItsObjectAndDropsItsCallbacks)
{
	Evas_Object* rect = evas_object_rectangle_add(evas_object_evas_get(parent()));
	int gone = 0, shown = 0;
	auto watch = std::make_unique<CtObjectWatch>();
	watch->watch(rect, [&] { ++gone; });
	watch->listen(EVAS_CALLBACK_SHOW, [&](void*) { ++shown; });
	evas_object_show(rect);
	EXPECT_EQ(1, shown);
	// A watch that ends inside its own callback, then another object's events.
	watch->listen(EVAS_CALLBACK_HIDE, [&](void*) { watch.reset(); });
	evas_object_hide(rect);
	EXPECT_EQ(nullptr, watch);
	evas_object_show(rect);
	EXPECT_EQ(1, shown);

	CtObjectWatch second;
	second.watch(rect, [&] { ++gone; });
	second.listen(EVAS_CALLBACK_HIDE, [&](void*) { ++shown; });
	// Deleting the object runs the one remaining gone callback, and the watch then tests false.
	evas_object_del(rect);
	EXPECT_EQ(1, gone);
	EXPECT_FALSE(second);
}

namespace {

void countTap(void* data, Evas_Object*, void*)
{
	// Adds one to the int that the tap's data points to.
	++*static_cast<int*>(data);
}

} // namespace

TEST_F(WidgetUtilTest, ADrawnButtonIsTappedReadAndDisabledAsAButtonIs)
{
	CtLightTheme::apply();
	int taps = 0, otherTaps = 0;
	Evas_Object* button = CtDrawnButton::create(parent(), "circle", countTap, &taps);
	ASSERT_NE(nullptr, button);
	CtDrawnButton::setText(button, "Phone");
	// The button covers 20..120 by 200..280, so a tap at (70, 240) lands in its middle.
	evas_object_move(button, 20, 200);
	evas_object_resize(button, 100, 80);
	m_screen.pumpUntilIdle();
	PointerDriver hands(m_screen.win());
	ASSERT_TRUE(hands.waitFor("Phone"));
	// `waitFor` waits until "Phone" is on screen, and the access name is the button's text.
	EXPECT_EQ("Phone", ctAccessGetName(button));

	hands.tapText("Phone");
	EXPECT_EQ(1, taps);
	// Focused by the tap, as a button is: Return taps it again.
	EXPECT_TRUE(elm_object_focus_get(button));
	hands.pressKey("Return");
	EXPECT_EQ(2, taps);
	EXPECT_TRUE(ctAccessActivateDrawn(button));
	EXPECT_EQ(3, taps);

	// Once disabled, taps and access activation are ignored, and the edje "clip" part goes to its
	// "disabled" state.
	elm_object_disabled_set(button, EINA_TRUE);
	m_screen.pumpUntilIdle();
	hands.tap(70, 240);
	ctAccessActivateDrawn(button);
	EXPECT_EQ(3, taps) << "a disabled button ignores taps and activations";
	EXPECT_STREQ("disabled", edje_object_part_state_get(elm_layout_edje_get(button), "clip", nullptr));

	// Handed to another row, it acts for that row.
	elm_object_disabled_set(button, EINA_FALSE);
	// After a rebind, taps go only to the new data.
	EXPECT_TRUE(CtDrawnButton::rebind(button, countTap, &otherTaps));
	m_screen.pumpUntilIdle();
	hands.tap(70, 240);
	EXPECT_EQ(3, taps);
	EXPECT_EQ(1, otherTaps);

	// A field's delete mark leaves the focus where it is.
	Evas_Object* mark = ctCommonCreateDeleteImage(parent(), countTap, &taps);
	ASSERT_NE(nullptr, mark);
	evas_object_move(mark, 200, 200);
	evas_object_resize(mark, 60, 60);
	m_screen.pumpUntilIdle();
	// The mark covers 200..260, so (230, 230) is its centre. The tap counts but leaves the mark
	// unfocused.
	hands.tap(230, 230);
	EXPECT_EQ(4, taps);
	EXPECT_FALSE(elm_object_focus_get(mark));
	evas_object_del(mark);
	evas_object_del(button);

	// A null parent gives no button, and rebinding something that is not a drawn button fails. The
	// setters are called with a null or wrong object only to return.
	EXPECT_EQ(nullptr, CtDrawnButton::create(nullptr, "circle", countTap, &taps));
	EXPECT_FALSE(CtDrawnButton::rebind(parent(), countTap, &taps));
	CtDrawnButton::setText(nullptr, "x");
	CtDrawnButton::setIcon(parent(), nullptr);
}
