// The storage row: the save-location label over the icon of the contact's
// storage (the SIM card's chosen icon for a SIM book), selectable only while
// the contact is new.
#include "InputRowTestSupport.h"

#include "CtInputViewAddrBookItem.h"

#include <vconf.h>

using namespace ct::test;

namespace {

using Row = CtInputViewAddrBookItem;

// Returns the id of the address book called `name`, or creates one with `provider` when no book
// has that name. If several books share the name, the last one in the list wins. `found` stays -1
// only when there is no match.
int bookNamed(const char* name, const char* provider)
{
	contacts_list_h books = nullptr;
	contacts_db_get_all_records(_contacts_address_book._uri, 0, 0, &books);
	int found = -1, count = 0;
	contacts_list_get_count(books, &count);
	// The cursor moves in the loop's step, so each pass reads the next record and the loop ends
	// after `count` records.
	for (int i = 0; i < count; ++i, contacts_list_next(books)) {
		contacts_record_h book = nullptr;
		contacts_list_get_current_record_p(books, &book);
		if (textOf(book, _contacts_address_book.name) == name)
			contacts_record_get_int(book, _contacts_address_book.id, &found);
	}
	contacts_list_destroy(books, true);
	return found >= 0 ? found : addAddressbook(name, 0, 0, provider);
}

// Returns the file name of the picture in the item's elm.icon.1 part. For example,
// ".../contacts_list_ic_device.png" gives "contacts_list_ic_device.png". With no icon the path is
// empty: find_last_of returns npos, npos + 1 wraps to 0, and substr(0) returns "".
std::string shownIconFile(Elm_Object_Item* item)
{
	Evas_Object* icon = elm_object_item_part_content_get(item, "elm.icon.1");
	const char* file = nullptr;
	if (icon)
		elm_image_file_get(icon, &file, nullptr);
	std::string path = file ? file : "";
	return path.substr(path.find_last_of('/') + 1);
}

class StorageRowTest : public InputRowTest {
protected:
	Row* showRow(std::shared_ptr<CtInputData> data)
	{
		// Selections of the row are counted in m_selections.
		auto* row = new Row(data, [this] { ++m_selections; });
		m_item = show(row);
		return row;
	}
	Elm_Object_Item* m_item = nullptr;
	int m_selections = 0;
};

} // namespace

TEST_F(StorageRowTest, ShowsTheIconOfEachStorage)
{
	int sim1 = bookNamed(CONTACTS_SIM1_ADDRESS_BOOK_NAME, CONTACTS_SIM1_PROVIDER_NAME);
	int sim2 = bookNamed(CONTACTS_SIM2_ADDRESS_BOOK_NAME, CONTACTS_SIM2_PROVIDER_NAME);
	int account = addAddressbook("mail", 0, 7, "Mail");
	vconf_set_int(VCONFKEY_SETAPPL_SIM1_ICON, 6);
	vconf_set_int(VCONFKEY_SETAPPL_SIM2_ICON, 99); // out of range: the slot's own icon
	// Each case pairs a book id with the icon file expected for it. Book 0 expects the device
	// icon, and the mail account expects no icon at all ("").
	struct Case {
		int book;
		const char* icon;
	} cases[] = {
		{ 0, "contacts_list_ic_device.png" },
		{ sim1, "logs_icon_sim_home_62.png" },
		{ sim2, "logs_icon_sim_2_62.png" },
		{ account, "" },
	};
	for (const Case& c : cases) {
		auto data = editNew();
		data->setAddressbookInfo(c.book);
		Row* row = showRow(data);
		EXPECT_EQ(tr("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB"), ScreenHarness::itemText(m_item, "elm.text"));
		EXPECT_EQ(c.icon, shownIconFile(m_item)) << "book " << c.book;
		// getIsEmpty stays true whatever storage is shown.
		EXPECT_TRUE(row->getIsEmpty()) << "the storage is not a field";
		// The item is deleted before the next case, so each case checks only its own row.
		elm_object_item_del(m_item);
	}
}
