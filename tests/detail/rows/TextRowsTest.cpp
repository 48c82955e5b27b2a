/*
 * Checks the e-mail, address and web site rows through the RowTest fixture. Each test stores a
 * person, loads its detail data and appends rows built on one of its records. It then taps or
 * selects them and reads the launches that the app-control layer recorded or the addresses the
 * host view collected.
 */
#include "RowTestSupport.h"

#include "CtDetailViewAddressItem.h"
#include "CtDetailViewEmailItem.h"
#include "CtDetailViewWebsiteItem.h"

using namespace ct::test;

namespace {

using Strings = std::vector<std::string>;

using TextRowsTest = RowTest;

} // namespace

TEST_F(TextRowsTest, EmailRowComposesWithAReplyRequestUnlessPowerSavingOrNoEmailApplication)
{
	contacts_record_h contact = newContact(0, "Ari");
	addEmail(contact, "ari@example.com");
	CtDetailData* data = load(storePerson(contact));
	contacts_record_h email = nth(data->getEmailList());
	// The last argument is the power-saving state; false keeps the row enabled.
	auto* row = new CtDetailViewEmailItem(data, email, false);
	Elm_Object_Item* item = show(row);
	EXPECT_EQ("ari@example.com", row->getCopyText());
	EXPECT_FALSE(elm_object_item_disabled_get(item));

	// The compose icon sits in elm.icon.2. Its click sends a compose request with a mailto URI and
	// asks for a reply through RETURN_RESULT_DATA_KEY.
	tapIcon(content(item, "elm.icon.2"), "touch.icon");
	auto launches = ct::appcontrol::launches();
	ASSERT_EQ(1u, launches.size());
	EXPECT_EQ((Strings{APP_CONTROL_OPERATION_COMPOSE, "mailto:ari@example.com", "true"}),
			(Strings{launches[0].operation, launches[0].uri, launches[0].extra(RETURN_RESULT_DATA_KEY)}));
	ct::appcontrol::clearLaunches();

	Elm_Object_Item* saving = show(new CtDetailViewEmailItem(data, email, true));
	EXPECT_TRUE(elm_object_item_disabled_get(saving));
	// Called directly on the disabled row; launches are not cleared again, so the empty list
	// checked at the end covers this call too.
	static_cast<CtDetailViewEmailItem*>(rowOf(saving))->compose();

	// A row made while no application handles e-mail composes nothing later.
	m_launches.reset();
	// Built after the recorder's handlers are gone and before new ones are registered, so no
	// e-mail handler exists when the row is made.
	auto* orphan = new CtDetailViewEmailItem(data, email, false);
	m_launches = std::make_unique<LaunchRecorder>();
	show(orphan);
	orphan->compose();
	EXPECT_TRUE(ct::appcontrol::launches().empty());
}

TEST_F(TextRowsTest, AddressRowAsksItsOwnerForTheMapUnlessPowerSaving)
{
	contacts_record_h contact = newContact(0, "Ari");
	contacts_record_h address = addText(contact, _contacts_contact.address, _contacts_address._uri, _contacts_address.street, "12 Harbour Road");
	contacts_record_set_int(address, _contacts_address.type, CONTACTS_ADDRESS_TYPE_HOME);
	contacts_record_set_str(address, _contacts_address.locality, "Portsmouth");
	CtDetailData* data = load(storePerson(contact));
	contacts_record_h record = nth(data->getAddressList());
	auto* row = new CtDetailViewAddressItem(m_view, data, record, false);
	Elm_Object_Item* item = show(row);

	char expected[1024] = {0};
	// getAddress writes the full address text, which the copy text must equal exactly.
	data->getAddress(record, expected, sizeof(expected));
	EXPECT_NE(std::string::npos, text(item, "elm.text.multiline").find("12 Harbour Road"));
	EXPECT_EQ(expected, row->getCopyText());
	// The map icon tap and the row selection each report the address to the owner, which gives two
	// entries.
	tapIcon(content(item, "elm.icon.right"), "touch.icon");
	ScreenHarness::selectItem(item);
	EXPECT_EQ((std::vector<contacts_record_h>{record, record}), m_view->addresses);

	Elm_Object_Item* saving = show(new CtDetailViewAddressItem(m_view, data, record, true));
	// The power-saving row ignores the tap, so the count stays at two.
	tapIcon(content(saving, "elm.icon.right"), "touch.icon");
	EXPECT_EQ(2u, m_view->addresses.size());
}

TEST_F(TextRowsTest, WebsiteRowOpensTheUrlAddingHttpOnlyWhenMissing)
{
	contacts_record_h contact = newContact(0, "Ari");
	// One URL has no scheme and one has https.
	for (const char* url : {"example.org/ari", "https://secure.example.org"})
		addText(contact, _contacts_contact.url, _contacts_url._uri, _contacts_url.url, url);
	CtDetailData* data = load(storePerson(contact));
	ASSERT_EQ(2u, eina_list_count(data->getUrlList()));
	Elm_Object_Item* plain = show(new CtDetailViewWebsiteItem(data, nth(data->getUrlList(), 0)));
	Elm_Object_Item* secure = show(new CtDetailViewWebsiteItem(data, nth(data->getUrlList(), 1)));
	ScreenHarness::selectItem(plain);
	tapIcon(content(secure, "elm.icon.2"), "touch.icon");
	auto launches = ct::appcontrol::launches();
	ASSERT_EQ(2u, launches.size());
	EXPECT_EQ((Strings{APP_CONTROL_OPERATION_VIEW, "http://example.org/ari", "https://secure.example.org"}),
		(Strings{launches[0].operation, launches[0].uri, launches[1].uri}));
}
