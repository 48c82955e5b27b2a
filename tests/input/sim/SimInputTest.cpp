// The form of a SIM contact inside the create/edit screen: which rows it
// shows for the card, and moving a contact to another card (typing, and
// moving a filled contact to the phone, are done by a person in SimFlow);
// and the room texts take on a SIM: GSM 7-bit with its extension table, else
// the UCS-2 codings, and texts a SIM cannot hold.
#include "../../data/input/InputTestStore.h"

#include "ContactsCommon.h"
#include "ContactsDetails.h"
#include "CtAddressbookPopup.h"
#include "CtCommonAddressbookUtil.h"
#include "CtData.h"
#include "CtInputView.h"
#include "CtInputViewAddrBookItem.h"
#include "CtInputViewSimControl.h"
#include "CtInputViewSimEmailItem.h"
#include "CtInputViewSimNameItem.h"
#include "CtInputViewSimNumberItem.h"
#include "CtInputViewSimTextSize.h"
#include "CtView.h"
#include "ScreenHarness.h"

#include <app_preference.h>
#include <ui_extension.h>
#include <vconf.h>

#include <fstream>

using namespace ct::test;

namespace {

using Strings = std::vector<std::string>;

// Appends `unit` until the text holds at least `bytes` bytes, so the result can be up to one unit
// longer. For example, repeat("д", 5) gives 6 bytes, because д takes two bytes in UTF-8. reserve
// keeps the 1 MB cases from reallocating as they grow.
std::string repeat(const std::string& unit, size_t bytes)
{
	std::string out;
	out.reserve(bytes + unit.size());
	while (out.size() < bytes)
		out += unit;
	return out;
}

class SimControlTest : public InputStoreTest {
protected:
	void SetUp() override
	{
		InputStoreTest::SetUp();
		// The second card has a name limit of 10 and no e-mail field. The move test relies on
		// both: the e-mail row disappears, and a 12-character name is "2 over the limit of 10".
		writeSimConf("[SIM1]\nname_max=14\nnumber_max=4\nemail_max=20\n[SIM2]\nname_max=10\nemail_max=0\n");
		reopenStore();
		// The second card is switched on, so the storage list offers it as its third row.
		vconf_set_int("db/telephony/sim_power_state2", 1);
		CtView::changeLanguage("en_US.UTF-8");
		vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0);
		preference_set_boolean("hide_storage_popup", true);
		m_sim1 = ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME);
		m_sim2 = ctCommonGetAddressBookId(CONTACTS_SIM2_ADDRESS_BOOK_NAME);
		m_screen = std::make_unique<ScreenHarness>(360, 640);
	}
	void TearDown() override
	{
		m_screen.reset();
		InputStoreTest::TearDown();
	}

	void writeSimConf(const char* text) { std::ofstream(m_dir.file("sim.conf")) << text; }

	// The form of a new contact on the first SIM, or of a stored contact.
	CtInputView* open(contacts_record_h record = nullptr)
	{
		// The base book is set to the first SIM before every open, so a new contact always starts
		// there.
		preference_set_string("input_base_addressbook", CONTACTS_SIM1_ADDRESS_BOOK_NAME);
		auto* view = dynamic_cast<CtInputView*>(createCtInputView(record, nullptr));
		// EXPECT rather than ASSERT lets the view be returned even when the push fails; callers
		// then assert on simControl.
		EXPECT_TRUE(view && m_screen->push(view));
		return view;
	}
	// Ends the screen whatever it would ask, and starts a new window.
	void close() { m_screen.reset(); m_screen = std::make_unique<ScreenHarness>(360, 640); }
	// Gives null when the form's input control is not the SIM control.
	static CtInputViewSimControl* simControl(CtInputView* view)
	{
		return dynamic_cast<CtInputViewSimControl*>(view->getInputControl());
	}
	Evas_Object* genlist(CtInputView* view) { return simControl(view) ? simControl(view)->getEvasObj() : nullptr; }
	// The kinds of rows, top to bottom.
	Strings rowKinds(CtInputView* view)
	{
		Strings kinds;
		// Rows are classified by the dynamic type of each item's data. Rows of any other kind are
		// skipped, and the storage row is tagged when its item is disabled.
		for (Elm_Object_Item* item : ScreenHarness::genlistItems(genlist(view))) {
			auto* row = static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item));
			if (dynamic_cast<CtInputViewSimNameItem*>(row))
				kinds.push_back("name");
			else if (dynamic_cast<CtInputViewSimNumberItem*>(row))
				kinds.push_back("number");
			else if (dynamic_cast<CtInputViewSimEmailItem*>(row))
				kinds.push_back("email");
			else if (dynamic_cast<CtInputViewAddrBookItem*>(row))
				kinds.push_back(elm_object_item_disabled_get(item) ? "storage (disabled)" : "storage");
		}
		return kinds;
	}

	std::unique_ptr<ScreenHarness> m_screen;
	// Both stay -1 until SetUp reads the ids of the two SIM books.
	int m_sim1 = -1, m_sim2 = -1;
};

} // namespace

TEST_F(SimControlTest, EmailRowByCardRoomOrAStoredEmailAndStorageRowDisabledForAStoredContact)
{
	struct Case {
		const char* why;
		const char* conf;
		const char* storedEmail; // null: a new contact; "": stored without e-mail
		Strings rows;
	} cases[] = {
		{"room for e-mails", "[SIM1]\nemail_max=20\n", nullptr, {"name", "number", "email", "storage"}},
		{"no e-mail field", "[SIM1]\nemail_max=0\n", nullptr, {"name", "number", "storage"}},
		{"e-mails full", "[SIM1]\nemail_max=20\nemail_capacity=0\n", nullptr, {"name", "number", "storage"}},
		{"full, stored e-mail", "[SIM1]\nemail_max=20\nemail_capacity=0\n", "ada@x", {"name", "number", "email", "storage (disabled)"}},
		{"full, none stored", "[SIM1]\nemail_max=20\nemail_capacity=0\n", "", {"name", "number", "storage (disabled)"}},
	};
	// Each case writes its own card file. close() replaces the window afterwards, so every case
	// opens on a fresh screen.
	for (const Case& c : cases) {
		writeSimConf(c.conf);
		contacts_record_h record = nullptr;
		// A null storedEmail opens a new contact. Otherwise the contact is stored on the first SIM
		// first, with an e-mail only when the text is not empty.
		if (c.storedEmail) {
			contacts_record_h contact = newContact(m_sim1, "Ada");
			if (*c.storedEmail)
				addEmail(contact, c.storedEmail);
			record = readContact(store(contact));
		}
		CtInputView* view = open(record);
		ASSERT_TRUE(simControl(view)) << c.why;
		EXPECT_EQ(c.rows, rowKinds(view)) << c.why;
		close();
	}
}

TEST_F(SimControlTest, MovingToAnotherCardFollowsItsRoomForEmailsAndItsLimits)
{
	CtInputView* view = open();
	ASSERT_TRUE(simControl(view));
	// Returns the first name row found in the list at the moment of the call.
	auto nameRow = [&] { return ScreenHarness::rowsOf<CtInputViewSimNameItem>(genlist(view)).at(0); };
	// Twelve letters against the first card's limit of 14 leave "2 of 14 left".
	elm_entry_entry_insert(nameRow()->getEntry(), "Abcdefghijkl");
	m_screen->pumpUntilIdle();
	EXPECT_EQ("2 of 14 left", nameRow()->getCounterText());

	// The storage row's list, both cards on: the phone, SIM 1, SIM 2.
	auto storage = ScreenHarness::rowsOf<CtInputViewAddrBookItem>(genlist(view));
	ASSERT_EQ(1u, storage.size());
	ScreenHarness::selectItem(storage.front()->getElmObjectItem());
	m_screen->pumpUntilIdle();
	auto* popup = dynamic_cast<CtAddressbookPopup*>(view->getPopup());
	ASSERT_TRUE(popup);
	// Row 2 is the second SIM, in the order phone, SIM 1, SIM 2.
	ScreenHarness::selectItem(ScreenHarness::genlistItems(popup->getGenlist()).at(2));
	m_screen->pumpUntilIdle();
	EXPECT_FALSE(view->getPopup());
	EXPECT_EQ(m_sim2, view->getData()->getAddressbookId());
	EXPECT_EQ((Strings{"name", "number", "storage"}), rowKinds(view));
	EXPECT_EQ("2 over the limit of 10", ScreenHarness::itemText(nameRow()->getElmObjectItem(), "elm.text.sub"));
	close();
}

TEST(SimTextSizeTest, GsmTextsCountUnitsAndOtherTextsTheirUcs2Coding)
{
	// In the cases, GSM texts take one unit per character and two for each extension sign: a, nine
	// signs at 2 each, and b give 1+18+1=20. One-class texts take 3 plus one per character (джД:
	// 3+3=6). High-page ones take 4 plus one per character (한국: 4+2=6). Two-class texts take 1
	// plus two per character (Дмитрий: 1+14=15). A text that cannot be coded gives -1.
	struct Case {
		const char* why;
		std::string text;
		int size;
	} cases[] = {
		{"empty", "", 0},
		{"Latin letters, digits, blank", "Anna Smith 42", 13},
		{"plain punctuation and line breaks", "!\"#%&'()*+,-./:;<=>?\n\r", 22},
		{"every letter and sign of the default alphabet beyond ASCII", "@£$¥èéùìòÇØøÅåΔ_ΦΓΛΩΠΨΣΘΞÆæßÉ¤¡ÄÖÑÜ§¿äöñüà", 42},
		{"euro sign", "€", 2},
		{"whole extension table", "a^{}\\[~]|€b", 20},
		{"form feed is not in the alphabet", "\f", 4},
		{"backtick is not in the alphabet", "`", 4},
		{"Greek small letter", "α", 4},
		{"one Cyrillic letter, one class", "Alexander Smiд", 17},
		{"Cyrillic of one class", "джД", 6},
		{"Cyrillic of both classes", "Дмитрий", 15},
		{"euro with Cyrillic, both classes", "д€", 5},
		{"CJK of one class", "中", 4},
		{"CJK of both classes", "中文", 5},
		{"Hangul, one class, high page", "한국", 6},
		{"last character below the high page", "\u7FFF", 4},
		{"first character of the high page", "\u8000", 5},
		{"emoji among Latin", "Ann😀", -1},
		{"broken sequence", "\xC3\x28", -1},
		{"stray byte", "A\xFF", -1},
		{"1 MB Latin", repeat("a", 1 << 20), 1 << 20},
		{"1 MB one-class Cyrillic stops at 255 characters", repeat("д", 1 << 20), 255 + 3},
		{"1 MB two-class Cyrillic stops at 510 bytes", repeat("дм", 1 << 20), 511},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.size, CtInputViewSimTextSize::getUcs2CodeSize(c.text.c_str())) << c.why;
	// A null text counts as empty.
	EXPECT_EQ(0, CtInputViewSimTextSize::getUcs2CodeSize(nullptr));
	// Only the given bytes count; cutting a character in half leaves a text the card cannot hold.
	EXPECT_EQ(4, CtInputViewSimTextSize::getUcs2CodeSize("Anna\xe2\x82\xac", 4));
	// A limit beyond the end reads only the string: four letters plus the euro's two units make 6.
	EXPECT_EQ(6, CtInputViewSimTextSize::getUcs2CodeSize("Anna\xe2\x82\xac", 1000));
	// Five bytes keep only the first of the euro's three bytes, so the text cannot be coded.
	EXPECT_EQ(-1, CtInputViewSimTextSize::getUcs2CodeSize("Anna\xe2\x82\xac", 5));
}
