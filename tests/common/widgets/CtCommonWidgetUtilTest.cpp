#include "AppControlRouter.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "CtCommonTextUtil.h"
#include "CtCommonWidgetUtil.h"
#include "CtObjectWatch.h"
#include "ScreenHarness.h"
#include "TestPictures.h"
#include "../CommonTestSupport.h"

#include <vconf.h>

#include <memory>

using namespace ct::test;

namespace {

class WidgetUtilTest : public ::testing::Test {
protected:
	Evas_Object* parent() { return m_screen.win(); }
	std::string picture(int w, int h)
	{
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
	EXPECT_TRUE(ctCommonIsLowSizeImage(parent(), picture(900, 100).c_str()));
	EXPECT_FALSE(ctCommonIsLowSizeImage(parent(), picture(720, 540).c_str()));
	EXPECT_FALSE(ctCommonIsLowSizeImage(parent(), "/no/such/picture.png"));
	EXPECT_FALSE(ctCommonIsLowSizeImage(nullptr, picture(10, 10).c_str()));
	EXPECT_FALSE(ctCommonIsLowSizeImage(parent(), nullptr));

	EXPECT_EQ(nullptr, ctCommonCreateMaskImageForCallerId(parent(), "", 56));
}

TEST_F(WidgetUtilTest, ApplicationsAreAvailableWhileTheirHandlersAreRegisteredAndAddAccountAsksForContactAccounts)
{
	auto accept = [](app_control_h, const ct::appcontrol::Reply&) { return 0; };
	std::string maps, extras;
	EXPECT_FALSE(ctCommoncheckEmailAppEnable());
	EXPECT_FALSE(ctCommoncheckAccountAppEnable());
	EXPECT_FALSE(ctCommonLaunchAddAccount());
	EXPECT_FALSE(ctCommontGetMapsAppId(maps));
	EXPECT_EQ("", maps);
	{
		auto email = ct::appcontrol::registerOperationHandler(APP_CONTROL_OPERATION_COMPOSE, accept);
		auto account = ct::appcontrol::registerAppHandler(CT_ACCOUNT_APP_ID,
			[&](app_control_h request, const ct::appcontrol::Reply&) {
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
	evas_object_del(rect);
	EXPECT_EQ(1, gone);
	EXPECT_FALSE(second);
}
