// The SIM contact's rows at the card's limits: a text is taken only when the
// card can store it, whatever is pasted. Typing to the name's limit, with its
// counter and notice, is done by a person in SimFlow; the sizes themselves
// are SimTextSizeTest's.
#include "InputRowTestSupport.h"

#include "CtCommonAddressbookUtil.h"
#include "CtInputViewSimEmailItem.h"
#include "CtInputViewSimNameItem.h"
#include "CtInputViewSimTextSize.h"

#include <glib.h>

#include <fstream>

using namespace ct::test;

namespace {

using SimFieldRowTest = InputRowTest;

} // namespace

TEST_F(SimFieldRowTest, PastedTextsTheCardCannotHoldAreRefusedAndNeverStored)
{
	std::ofstream(m_dir.file("sim.conf")) << "[SIM1]\nname_max=14\nnumber_max=4\nemail_max=14\n";
	auto data = editNew();
	data->setAddressbookInfo(ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME));
	auto* name = new CtInputViewSimNameItem(data, m_calls.callbacks().changed, nullptr);
	auto* email = new CtInputViewSimEmailItem(data, data->addEmail(""), m_calls.callbacks().changed, nullptr);
	Evas_Object* nameEntry = entryOf(show(name));
	Evas_Object* emailEntry = entryOf(show(email));
	ASSERT_TRUE(nameEntry && emailEntry);
	auto text = [](Evas_Object* entry) { return CtInputViewGenlistItem::getEntryUtf8(entry); };

	// {pasted, the notice}: the e-mail keeps what it had.
	const std::pair<std::string, const char*> refused[] = {{"Ann\xf0\x9f\x98\x80", "IDS_MUSIC_POP_INVALID_CHARACTER"},
		{"Abcdefghijklmno", "IDS_PB_POP_MAXIMUM_NUMBER_OF_CHARACTERS_REACHED"}};
	for (const auto& [paste, notice] : refused) {
		replaceText(emailEntry, "Ab");
		ScreenHarness::clearNotices();
		replaceText(emailEntry, paste.c_str());
		EXPECT_EQ("Ab", text(emailEntry)) << paste;
		EXPECT_STREQ("Ab", data->getEmailEmail(email->getRecord())) << paste;
		EXPECT_EQ(Strings{tr(notice)}, ScreenHarness::notices()) << paste;
		EXPECT_EQ("12 of 14 left", ScreenHarness::itemText(email->getElmObjectItem(), "elm.text.sub")) << paste;
	}

	// A megabyte, broken UTF-8 and stray bytes pasted over the name.
	for (const std::string& paste : {std::string(1 << 20, 'a'), std::string("\xc3\x28\xff\xfe"),
			std::string("\xe2\x82"), std::string(1 << 19, '\x80')}) {
		replaceText(nameEntry, "Ann");
		replaceText(nameEntry, paste.c_str());
		std::string shown = text(nameEntry);
		EXPECT_TRUE(g_utf8_validate(shown.c_str(), -1, nullptr));
		for (const std::string& kept : {shown, data->getFullName()}) {
			int size = CtInputViewSimTextSize::getUcs2CodeSize(kept.c_str());
			EXPECT_TRUE(size >= 0 && size <= 14) << size;
		}
	}
}
