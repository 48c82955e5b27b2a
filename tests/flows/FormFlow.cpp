/*
 * Helpers that drive the contact forms through the pointer driver and read back what the contacts
 * store holds. Each screen step taps a text, waits for a translated label to appear or go, then
 * pumps until idle so the next step sees a settled screen. A failed ASSERT_TRUE returns only from
 * the helper, and seenText() adds the drawn texts to the message. Store reads look up a person id
 * with store::personNamed and turn the record into a vCard that readableCard flattens.
 * openTypeList taps again until typeListChoices finds texts inside an elm_hover.
 */
#include "FormFlow.h"
#include "PersonStore.h"

#include <contacts.h>

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <sstream>

namespace ct::test {

namespace {

// Folded lines joined; a picture's data replaced by its line's name.
std::string readableCard(const std::string& card)
{
	std::istringstream in(card);
	std::string line, out;
	// CR characters are dropped first, so CRLF and LF cards unfold the same way.
	for (std::string raw; std::getline(in, raw);) {
		if (!raw.empty() && raw.back() == '\r')
			raw.pop_back();
		// A line starting with one space continues the previous one, and only that space is
		// removed. For example, "NOTE:ab" followed by " cd" becomes "NOTE:abcd".
		if (!raw.empty() && raw[0] == ' ') {
			line += raw.substr(1);
			continue;
		}
		if (!line.empty())
			out += line + "\n";
		line = raw;
	}
	if (!line.empty())
		out += line + "\n";
	// Everything from the first colon to the end of each PHOTO line is erased. For example,
	// "PHOTO;ENCODING=b:AAAA" becomes "PHOTO;ENCODING=b". A colon that falls past the line's end
	// leaves the line as it is.
	for (size_t at = out.find("PHOTO;"); at != std::string::npos; at = out.find("PHOTO;", at + 1)) {
		size_t colon = out.find(':', at), end = out.find('\n', at);
		if (colon < end)
			out.erase(colon, end - colon);
	}
	return out;
}

} // namespace

void FormFlow::openNewContact(const std::string& storage)
{
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB"))) << seenText();
	// `storage` must be a text drawn in the question's list, or the assertion fails here.
	ASSERT_TRUE(hands().tapText(storage)) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_SAVE"))) << seenText();
	// (A SIM form names its storage in a row under the same heading.)
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_BUTTON_SAVE"))) << seenText();
	hands().pump().untilIdle();
}

void FormFlow::openEdit(const std::string& name)
{
	ASSERT_TRUE(hands().longPressText(name)) << seenText();
	// The Edit option appearing is taken as the sign that the long press opened the form.
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_OPT_EDIT"))) << seenText();
}

void FormFlow::openEditFromDetail(const std::string& name)
{
	ASSERT_TRUE(hands().tapText(name)) << seenText();
	// The list's Create button going away shows that the detail screen has replaced the list.
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	hands().pump().untilIdle();
	hands().pressMore();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_EDIT"))) << seenText();
	ASSERT_TRUE(hands().waitFor(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	// The form slides in over the detail screen.
	hands().pump().untilIdle();
}

std::vector<std::string> FormFlow::typeListChoices()
{
	std::vector<std::string> choices;
	for (const DrawnText& t : screen().seen()) {
		// Each text's chain of smart parents is walked up. The break counts a text once, even when
		// several of its ancestors are hovers.
		for (Evas_Object* o = t.object; o; o = evas_object_smart_parent_get(o)) {
			const char* type = evas_object_type_get(o);
			if (type && !strcasecmp(type, "elm_hover")) {
				choices.push_back(t.text);
				break;
			}
		}
	}
	return choices;
}

void FormFlow::openTypeList(const std::string& type, const std::string& value)
{
	// The row is scrolled into view first, because only drawn texts can be matched.
	ASSERT_TRUE(hands().scrollTo(value)) << seenText();
	// Cut short, several values may look alike: the one beside the type.
	std::optional<DrawnText> label;
	// For every entry that reads exactly `value`, a text equal to `type` whose centre lies less
	// than 16 px away vertically is taken. When several match, the last one found wins.
	for (const DrawnText& entry : screen().seen()) {
		if (!textMatches(entry.text, value, TextMatch::Exact))
			continue;
		for (const DrawnText& t : screen().seen())
			if (t.text == type && std::abs(t.centreY() - entry.centreY()) < 16)
				label = t;
	}
	ASSERT_TRUE(label) << "no type " << type << " beside " << value << "\n" << seenText();
	// A tap while the form still settles may go to the row instead.
	bool opened = false;
	// At most three taps are made, each followed by a wait for any hover text to appear.
	for (int tries = 0; tries < 3 && !opened; ++tries) {
		hands().tap(label->centreX(), label->centreY());
		opened = hands().pump().until([this] { return !typeListChoices().empty(); }, 10);
	}
	ASSERT_TRUE(opened) << seenText();
	// Pumping until idle lets the list finish drawing before callers read or tap its choices.
	hands().pump().untilIdle();
}

void FormFlow::typeInto(const std::string& shown, const std::string& typed)
{
	ASSERT_TRUE(hands().tapText(shown)) << "no \"" << shown << "\" to tap\n" << seenText();
	ASSERT_TRUE(hands().pump().until([&] { return screen().focusedEntry() != nullptr; }))
		<< "tapping \"" << shown << "\" gave no entry the focus\n" << seenText();
	// End moves the cursor past any existing text, so `typed` is appended rather than inserted
	// where the tap landed.
	hands().pressKey("End");
	hands().type(typed);
}

void FormFlow::addRow(const std::string& label)
{
	ASSERT_TRUE(hands().scrollTo(label)) << seenText();
	// The last drawn match is tapped, because the same add label can be drawn more than once.
	ASSERT_TRUE(tapLast(label)) << seenText();
	// The wait succeeds only when a focused entry exists and is empty, since an empty optional
	// never equals "".
	ASSERT_TRUE(hands().pump().until([&] { return screen().focusedEntryText() == std::string(); }))
		<< "the row added by \"" << label << "\" never took the focus\n" << seenText();
}

bool FormFlow::seenWhole(const std::string& text)
{
	auto found = screen().find(text);
	if (!found || found->text != text)
		return false;
	Evas_Coord w = 0, h = 0;
	evas_object_geometry_get(found->object, nullptr, nullptr, &w, &h);
	// The drawn text must be as tall as its object and as wide as either the object or the span up
	// to x = 360, whichever is smaller. For example, at x = 300 with an object 100 wide, 60 px is
	// enough.
	return found->h >= h && found->w >= std::min(w, 360 - found->x);
}

void FormFlow::saveAndWaitForDetail(const std::string& name)
{
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	ASSERT_TRUE(hands().waitFor(name)) << seenText();
	hands().pump().untilIdle();
}

std::string FormFlow::storedCard(const std::string& name)
{
	int id = store::personNamed(name);
	contacts_record_h person = nullptr;
	// An id below 1 means no person of that name, and "" is returned, as it is when the record
	// cannot be loaded.
	if (id < 1 || contacts_db_get_record(_contacts_person._uri, id, &person) != CONTACTS_ERROR_NONE)
		return "";
	char* card = nullptr;
	// The card string comes from the library, so it is released with free after it has been
	// copied.
	contacts_vcard_make_from_person(person, &card);
	contacts_record_destroy(person, true);
	std::string text = card ? readableCard(card) : "";
	free(card);
	return text;
}

int FormFlow::storedPersonCount()
{
	int count = 0;
	contacts_db_get_count(_contacts_person._uri, &count);
	return count;
}

int FormFlow::storedChildCount(const std::string& name, unsigned int property)
{
	int total = 0;
	// The counts are summed over every contact linked to the person. Contacts that fail to load
	// are skipped.
	for (int id : store::contactsOf(store::personNamed(name))) {
		contacts_record_h contact = nullptr;
		int count = 0;
		if (contacts_db_get_record(_contacts_contact._uri, id, &contact) != CONTACTS_ERROR_NONE)
			continue;
		contacts_record_get_child_record_count(contact, property, &count);
		total += count;
		contacts_record_destroy(contact, true);
	}
	return total;
}

int FormFlow::storedEmergencyNumbers(const std::string& name)
{
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	int count = 0;
	contacts_query_create(_contacts_emergency._uri, &query);
	contacts_filter_create(_contacts_emergency._uri, &filter);
	// The filter keeps only rows whose person_id equals the named person's id. Query and filter
	// are destroyed once the count has been read.
	contacts_filter_add_int(filter, _contacts_emergency.person_id, CONTACTS_MATCH_EQUAL, store::personNamed(name));
	contacts_query_set_filter(query, filter);
	contacts_db_get_count_with_query(query, &count);
	contacts_filter_destroy(filter);
	contacts_query_destroy(query);
	return count;
}

} // namespace ct::test
