// Headless profile-sharing screens: a fresh settings state per test (no
// stored choices, network up, one SIM), the host's look, usage-log and launch
// records.
#pragma once

#include "../data/detail/ScreenStoreTest.h"
#include "../data/myprofile/MyProfileTestStore.h"

#include "AppControlRouter.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "CtCommonWidgetUtil.h"
#include "CtLightTheme.h"
#include "CtProfileSharingRow.h"
#include "CtView.h"
#include "GenlistHostView.h"
#include "ScreenHarness.h"
#include "TempDataDir.h"
#include "TestPictures.h"
#include "UsageLog.h"

#include <app_preference.h>
#include <vconf.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ct::test {

// Each sharing-screen test gets a 360x640 screen in US English with the light theme, an empty
// preference store, the network up and only the first SIM powered. SetUp prepares all of this
// before the base fixture's own setup runs, and TearDown removes the theme after the base
// teardown. The helpers write one-colour pictures into the test's directory, delete every stored
// my-profile record, list a genlist's sharing rows, and tap or read switches.
class SharingScreenTest : public ScreenStoreTest {
protected:
	SharingScreenTest() : ScreenStoreTest(360, 640) {}
	void SetUp() override
	{
		CtView::changeLanguage("en_US.UTF-8");
		CtLightTheme::apply();
		preference_remove_all();
		setNetwork(true);
		setSimInserted(true);
		ScreenHarness::clearNotices();
		appcontrol::clearLaunches();
		// Launches of the contacts list app go to a handler that returns 0 without replying;
		// m_registration keeps it registered for the length of the test.
		m_registration = appcontrol::registerAppHandler(CONTACTS_LIST_APP_ID,
			[](app_control_h, const appcontrol::Reply&) { return 0; });
		ScreenStoreTest::SetUp();
	}
	void TearDown() override
	{
		ScreenStoreTest::TearDown();
		CtLightTheme::remove();
	}

	static void removeProfiles()
	{
		contacts_list_h list = nullptr;
		if (contacts_db_get_all_records(_contacts_my_profile._uri, 0, 0, &list) != CONTACTS_ERROR_NONE)
			return;
		// The ids are collected first and the records deleted only after the list is destroyed, so
		// no record is deleted while the list is still being walked.
		std::vector<int> ids;
		contacts_record_h record = nullptr;
		while (contacts_list_get_current_record_p(list, &record) == CONTACTS_ERROR_NONE && record) {
			int id = 0;
			contacts_record_get_int(record, _contacts_my_profile.id, &id);
			ids.push_back(id);
			if (contacts_list_next(list) != CONTACTS_ERROR_NONE)
				break;
		}
		contacts_list_destroy(list, true);
		for (int id : ids)
			contacts_db_delete_record(_contacts_my_profile._uri, id);
	}

	// A PNG of one colour, `size` pixels square.
	std::string writePicture(const char* name, int r, int g, int b, int size = 200)
	{
		return writePlainPicture(m_screen->win(), m_dir.file(name), r, g, b, size);
	}

	static void setNetwork(bool up) { vconf_set_int(CT_NETWORK_STATUS_KEY, up ? 1 : 0); }
	static void setSimInserted(bool inserted)
	{
		vconf_set_int("db/telephony/sim_power_state1", inserted ? 1 : 0);
		// The second slot is always switched off, whatever state it held before.
		vconf_set_int("db/telephony/sim_power_state2", 0);
	}

	static std::vector<CtProfileSharingRow*> rows(Evas_Object* genlist)
	{
		return ScreenHarness::rowsOf<CtProfileSharingRow>(genlist);
	}

	// A finger on the switch (Settle::No: the loop has not run since). Returns
	// whether it could be touched.
	static bool toggle(Evas_Object* check, Settle settle = Settle::Yes)
	{
		// A null or disabled switch gets no tap, and the method returns false.
		if (!check || ScreenHarness::isDisabled(check))
			return false;
		return ScreenHarness::tapCentre(elm_object_top_widget_get(check), check, settle);
	}

	// A null switch counts as off.
	static bool isOn(Evas_Object* check) { return check && elm_check_state_get(check); }

	appcontrol::Registration m_registration;
};

} // namespace ct::test
