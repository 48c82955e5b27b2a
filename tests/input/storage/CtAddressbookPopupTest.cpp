// The storage chooser, headless: which storages are offered for SIM power,
// the launch type and power saving, their texts and order, and a SIM
// switched on while the chooser is open (choosing one is CreateFlow's).
#include "../../data/detail/DetailTestStore.h"

#include "CtAddressbookPopup.h"
#include "CtCommonAddressbookUtil.h"
#include "CtView.h"
#include "GenlistHostView.h"
#include "ScreenHarness.h"

#include <vconf.h>

using namespace ct::test;

namespace {

// Fixture for the storage chooser. It connects to the contacts service and pushes a host view for
// the popup. It names both SIMs, makes sure a SIM 1 book exists, and adds a SIM 2 book, a mail
// account and a read-only book.
class CtAddressbookPopupTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
		m_screen = std::make_unique<ScreenHarness>(360, 640);
		CtView::changeLanguage("en_US.UTF-8");
		m_host = new GenlistHostView;
		ASSERT_TRUE(m_screen->push(m_host));
		// Both SIMs and power saving start off, whatever the previous test left behind.
		setVconf(0, 0, 0);
		vconf_set_str(VCONFKEY_SETAPPL_SIM1_NAME, "First");
		vconf_set_str(VCONFKEY_SETAPPL_SIM2_NAME, "Second");
		m_sim1 = ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME);
		// The first SIM's book may already be in the store, and its id is reused when it is.
		if (m_sim1 < 0)
			m_sim1 = addAddressbook(CONTACTS_SIM1_ADDRESS_BOOK_NAME, 0, 0, CONTACTS_SIM1_PROVIDER_NAME);
		m_sim2 = addAddressbook(CONTACTS_SIM2_ADDRESS_BOOK_NAME, 0, 0, CONTACTS_SIM2_PROVIDER_NAME);
		addAddressbook("mail", 0, 7, "Mail");
		addAddressbook("news", 1, 8, "News"); // read-only: never offered
	}
	void TearDown() override
	{
		m_screen.reset();
		// The settings are reset after the screen is gone, so the next test starts with both SIMs
		// off.
		setVconf(0, 0, 0);
		contacts_disconnect();
	}

	static void setVconf(int sim1, int sim2, int powerSaving)
	{
		vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, sim1);
		vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE2, sim2);
		vconf_set_int(VCONFKEY_SETAPPL_PSMODE, powerSaving);
	}

	// Builds the chooser for a launch type and a preselected book id, attaches it to the host
	// view, and pumps the loop so its rows exist before they are read.
	CtAddressbookPopup* open(int inputType, int selectedId = 0)
	{
		m_popup = new CtAddressbookPopup(inputType, selectedId);
		m_popup->setTitle("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB");
		m_popup->setTextTranslatable("contacts");
		m_popup->attachToView(m_host);
		m_screen->pumpUntilIdle();
		return m_popup;
	}
	std::vector<Elm_Object_Item*> items() const { return ScreenHarness::genlistItems(m_popup->getGenlist()); }
	// The rows as "name" or, on two lines, "name/detail".
	std::vector<std::string> shown() const
	{
		std::vector<std::string> out;
		for (Elm_Object_Item* item : items()) {
			// One-line rows give their single text. Two-line rows give "top/bottom", for example
			// "SIM card/First".
			if (ScreenHarness::itemStyle(item) == "1line")
				out.push_back(ScreenHarness::itemText(item, "elm.text.main.left"));
			else
				out.push_back(ScreenHarness::itemText(item, "elm.text.main.left.top") + "/"
					+ ScreenHarness::itemText(item, "elm.text.sub.left.bottom"));
		}
		return out;
	}
	TempDataDir m_dir;
	std::unique_ptr<ScreenHarness> m_screen;
	GenlistHostView* m_host = nullptr;
	CtAddressbookPopup* m_popup = nullptr;
	int m_sim1 = -1, m_sim2 = -1;
};

TEST_F(CtAddressbookPopupTest, StoragesFollowSimPowerLaunchTypeAndPowerSaving)
{
	struct Case {
		int sim1, sim2, powerSaving, inputType;
		std::vector<std::string> expected;
	};
	const std::string mail = "Mail/user@example.com";
	// Each case lists the rows expected for that SIM power, power saving and launch type. With
	// launch type 41 no SIM row is offered. With power saving on the mail account is missing. With
	// sim1=1, sim2=0 and power saving on, only Device and SIM card/First remain.
	const Case cases[] = {
		{ 0, 0, 0, -1, { "Device", mail } },
		{ 1, 1, 0, -1, { "Device", "SIM card/First", "SIM card/Second", mail } },
		{ 0, 1, 0, -1, { "Device", "SIM card/Second", mail } },
		{ 1, 1, 0, 41, { "Device", mail } },
		{ 1, 0, 1, -1, { "Device", "SIM card/First" } },
		{ 0, 0, 1, 41, { "Device" } },
	};
	for (const Case& c : cases) {
		setVconf(c.sim1, c.sim2, c.powerSaving);
		open(c.inputType);
		EXPECT_EQ(c.expected, shown()) << c.sim1 << c.sim2 << c.powerSaving << " type " << c.inputType;
		// The chooser is destroyed and the loop is run before the next case opens a new one.
		m_popup->destroy();
		m_screen->pumpUntilIdle();
	}
}

// The chosen first SIM, stored after the second, is the second row.
TEST_F(CtAddressbookPopupTest, FirstSimComesFirstWhateverTheBookOrder)
{
	// Deleting and re-adding the first SIM's book gives it a larger id than the second SIM's. Its
	// place in the list therefore cannot come from the book order.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_address_book._uri, m_sim1));
	m_sim1 = addAddressbook(CONTACTS_SIM1_ADDRESS_BOOK_NAME, 0, 0, CONTACTS_SIM1_PROVIDER_NAME);
	ASSERT_GT(m_sim1, m_sim2);
	setVconf(1, 1, 0);
	open(-1, m_sim1);
	EXPECT_EQ((std::vector<std::string>{ "Device", "SIM card/First", "Mail/user@example.com", "SIM card/Second" }), shown());
	// The radio group is kept on the genlist under "radioGroup". Its value is expected to be 1,
	// the zero-based row of the chosen SIM.
	auto* group = static_cast<Evas_Object*>(evas_object_data_get(m_popup->getGenlist(), "radioGroup"));
	ASSERT_NE(nullptr, group);
	EXPECT_EQ(1, elm_radio_value_get(group));
}

TEST_F(CtAddressbookPopupTest, SimSwitchedOnWhileOpenAppearsAndOffDisappears)
{
	open(-1);
	// With both cards off, only Device and Mail are shown.
	EXPECT_EQ(2u, items().size());
	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE2, 1);
	// The list changes only after the main loop has run, so the test pumps until the row count
	// changes or the pump gives up.
	EXPECT_TRUE(m_screen->pumpUntil([&] { return items().size() == 3; }));
	EXPECT_EQ("SIM card/Second", shown().at(1));
	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE2, 0);
	EXPECT_TRUE(m_screen->pumpUntil([&] { return items().size() == 2; }));
}

} // namespace
