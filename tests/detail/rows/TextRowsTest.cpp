#include "RowTestSupport.h"

#include "CtCommonWidgetUtil.h"
#include "CtDetailViewAddressItem.h"
#include "CtDetailViewEmailItem.h"
#include "CtDetailViewWebsiteItem.h"

#include <Edje.h>

#include <array>

using namespace ct::test;

namespace {

using Strings = std::vector<std::string>;
using Rgba = std::array<int, 4>;

std::string tr(const char* id)
{
	return ContactsCommon::translate(id);
}

// The "ct_icon" colour of the image inside an icon layout's "elm.icon".
Rgba iconColor(Evas_Object* layout)
{
	Evas_Object* button = layout ? elm_object_part_content_get(layout, "elm.icon") : nullptr;
	Evas_Object* image = button ? elm_object_content_get(button) : nullptr;
	Evas_Object* edje = image ? elm_image_object_get(image) : nullptr;
	Rgba c = {-1, -1, -1, -1};
	int ignored[8];
	EXPECT_TRUE(edje && edje_object_color_class_get(edje, "ct_icon", &c[0], &c[1], &c[2], &c[3], &ignored[0],
			&ignored[1], &ignored[2], &ignored[3], &ignored[4], &ignored[5], &ignored[6], &ignored[7]));
	return c;
}

Rgba themeColor(const std::string& code)
{
	Rgba c = {-1, -1, -1, -1};
	EXPECT_TRUE(ctCommonGetThemeColor(code.c_str(), &c[0], &c[1], &c[2], &c[3]));
	return c;
}

int rowHeight(Elm_Object_Item* item)
{
	int h = 0;
	evas_object_geometry_get(elm_object_item_track(item), nullptr, nullptr, nullptr, &h);
	elm_object_item_untrack(item);
	return h;
}

using TextRowsTest = RowTest;

} // namespace

TEST_F(TextRowsTest, EmailRowComposesWithAReplyRequestUnlessPowerSavingOrNoEmailApplication)
{
	contacts_record_h contact = newContact(0, "Ari");
	addEmail(contact, "ari@example.com");
	CtDetailData* data = load(storePerson(contact));
	contacts_record_h email = nth(data->getEmailList());
	auto* row = new CtDetailViewEmailItem(data, email, false);
	Elm_Object_Item* item = show(row);
	EXPECT_EQ((Strings{tr("IDS_PB_OPT_HOME_ABB2"), "ari@example.com"}), labelAndValue(item));
	EXPECT_EQ("ari@example.com", row->getCopyText());
	EXPECT_FALSE(elm_object_item_disabled_get(item));

	std::string code = CtDetailViewGenlistItem::getIconColorCode();
	tapIcon(content(item, "elm.icon.2"), "touch.icon");
	auto launches = m_launches->launches();
	ASSERT_EQ(1u, launches.size());
	EXPECT_EQ((Strings{APP_CONTROL_OPERATION_COMPOSE, "mailto:ari@example.com", "true"}),
			(Strings{launches[0].operation, launches[0].uri, launches[0].extra(RETURN_RESULT_DATA_KEY)}));
	EXPECT_EQ(APP_CONTROL_LAUNCH_MODE_GROUP, launches[0].launchMode);
	ASSERT_EQ(1u, usageRecords("CT0E").size());
	EXPECT_EQ("", usageRecords("CT0E")[0].extra);
	m_launches->clear();

	Elm_Object_Item* saving = show(new CtDetailViewEmailItem(data, email, true));
	EXPECT_TRUE(elm_object_item_disabled_get(saving));
	int alpha = iconColor(content(saving, "elm.icon.2"))[3];
	EXPECT_EQ(themeColor(code + "D")[3], alpha);
	EXPECT_LT(alpha, 255);
	static_cast<CtDetailViewEmailItem*>(rowOf(saving))->compose();

	// A row made while no application handles e-mail composes nothing later.
	delete m_launches;
	m_launches = nullptr;
	auto* orphan = new CtDetailViewEmailItem(data, email, false);
	m_launches = new LaunchRecorder();
	show(orphan);
	orphan->compose();
	EXPECT_TRUE(m_launches->launches().empty());
	EXPECT_EQ(1u, usageRecords("CT0E").size());
}

TEST_F(TextRowsTest, AddressRowWrapsTheAddressAndAsksItsOwnerForTheMap)
{
	contacts_record_h contact = newContact(0, "Ari");
	contacts_record_h address = addText(contact, _contacts_contact.address, _contacts_address._uri, _contacts_address.street, "12 Harbour Road");
	contacts_record_set_int(address, _contacts_address.type, CONTACTS_ADDRESS_TYPE_HOME);
	contacts_record_set_str(address, _contacts_address.locality, "Portsmouth");
	addText(contact, _contacts_contact.address, _contacts_address._uri, _contacts_address.street,
		"Flat 12, Rosewood Court, 221 Long Meadow Road, Little Hampton on the Water, West Sussex BN17 5AB");
	CtDetailData* data = load(storePerson(contact));
	contacts_record_h record = nth(data->getAddressList());
	auto* row = new CtDetailViewAddressItem(m_view, data, record, false);
	Elm_Object_Item* item = show(row);

	char expected[1024] = {0};
	data->getAddress(record, expected, sizeof(expected));
	EXPECT_EQ(tr("IDS_PB_OPT_HOME_ABB2"), text(item, "elm.text.main"));
	EXPECT_NE(std::string::npos, text(item, "elm.text.multiline").find("12 Harbour Road"));
	EXPECT_EQ(expected, row->getCopyText());
	tapIcon(content(item, "elm.icon.right"), "touch.icon");
	ScreenHarness::selectItem(item);
	EXPECT_EQ((std::vector<contacts_record_h>{record, record}), m_view->addresses);
	Elm_Object_Item* longItem = show(new CtDetailViewAddressItem(m_view, data, nth(data->getAddressList(), 1), false));
	EXPECT_GT(rowHeight(longItem), rowHeight(item)) << "a long address wraps onto more lines";

	Elm_Object_Item* saving = show(new CtDetailViewAddressItem(m_view, data, record, true));
	tapIcon(content(saving, "elm.icon.right"), "touch.icon");
	EXPECT_EQ(2u, m_view->addresses.size());
}

TEST_F(TextRowsTest, WebsiteRowOpensTheUrlAddingHttpOnlyWhenMissing)
{
	contacts_record_h contact = newContact(0, "Ari");
	for (const char* url : {"example.org/ari", "https://secure.example.org"})
		addText(contact, _contacts_contact.url, _contacts_url._uri, _contacts_url.url, url);
	CtDetailData* data = load(storePerson(contact));
	ASSERT_EQ(2u, eina_list_count(data->getUrlList()));
	Elm_Object_Item* plain = show(new CtDetailViewWebsiteItem(data, nth(data->getUrlList(), 0)));
	Elm_Object_Item* secure = show(new CtDetailViewWebsiteItem(data, nth(data->getUrlList(), 1)));
	EXPECT_EQ((Strings{tr("IDS_PB_OPT_WEB_ADDRESS_ABB"), "example.org/ari"}), labelAndValue(plain));

	ScreenHarness::selectItem(plain);
	tapIcon(content(secure, "elm.icon.2"), "touch.icon");
	auto launches = m_launches->launches();
	ASSERT_EQ(2u, launches.size());
	EXPECT_EQ(APP_CONTROL_OPERATION_VIEW, launches[0].operation);
	EXPECT_EQ("http://example.org/ari", launches[0].uri);
	EXPECT_EQ(APP_CONTROL_LAUNCH_MODE_GROUP, launches[0].launchMode);
	EXPECT_EQ("https://secure.example.org", launches[1].uri);
}
