/*
 * Specializes the SIM field row for the contact's phone number. It reads and writes the number
 * record, counts a number in bytes, and allows one extra character for a leading "+". Typed text
 * is cleaned with ctCommonCleanNumber before it is measured and accepted. The entry is then
 * rewritten to the cleaned form with the cursor kept in place, and the `emptied` callback reports
 * whether the number became empty.
 */
#include "CtInputViewSimNumberItem.h"

#include "CtCommonTextUtil.h"

#include <glib.h>

#include <algorithm>

namespace {

const int kNumberBufferSize = 1024;

std::string cleanNumber(const std::string& text)
{
	// The buffer is zero-filled, so if the cleaner writes nothing it reads as "".
	char cleaned[kNumberBufferSize] = {};
	ctCommonCleanNumber(text.c_str(), cleaned, sizeof(cleaned));
	return cleaned;
}

// Where the cursor stands in the cleaned text: after what was kept of the
// characters before it.
int cleanedCursor(const std::string& typed, int cursor)
{
	// The entry's cursor counts characters, so it is clamped to the typed text's length and turned
	// into a byte position. Cleaning the prefix before it gives the cursor's place in the cleaned
	// text. For example, with "12-3" typed and the cursor at 4, a cleaner that drops "-" gives 3.
	glong chars = g_utf8_strlen(typed.c_str(), static_cast<gssize>(typed.size()));
	const char* end = g_utf8_offset_to_pointer(typed.c_str(), std::clamp<glong>(cursor, 0, chars));
	return static_cast<int>(cleanNumber(std::string(typed.c_str(), end)).size());
}

} // namespace

CtInputViewSimNumberItem::CtInputViewSimNumberItem(std::shared_ptr<CtData> data, contacts_record_h record,
		std::function<void()> changed, std::function<void(bool)> emptied, const char* initialText)
	: CtInputViewSimFieldItem(std::move(data), CONTACTS_SIM_FIELD_NUMBER, std::move(changed), initialText),
	  m_record(record), m_emptied(std::move(emptied))
{
}

std::string CtInputViewSimNumberItem::readText()
{
	const char* text = m_data && m_record ? m_data->getNumberNumber(m_record) : nullptr;
	return text ? text : "";
}

void CtInputViewSimNumberItem::writeText(const char* text)
{
	if (m_data && m_record)
		m_data->setNumberNumber(m_record, text);
}

int CtInputViewSimNumberItem::measure(const std::string& text)
{
	// Numbers are measured in UTF-8 bytes.
	return static_cast<int>(text.size());
}

int CtInputViewSimNumberItem::limitFor(const std::string& text)
{
	// A leading "+" does not use the card's room: with a limit of 20, "+" plus 20 digits (21
	// bytes) fits.
	return getMaxLength() + (text.compare(0, 1, "+") == 0 ? 1 : 0);
}

void CtInputViewSimNumberItem::onTextChanged(Evas_Object* entry)
{
	std::string typed = getEntryUtf8(entry);
	// The number as stored (blanks and all) is shown as it is; only what the
	// person types is cleaned.
	if (typed == m_acceptedText)
		return;
	std::string cleaned = cleanNumber(typed);
	// The cleaned text is what is checked, so characters the cleaner drops do not count. std::max
	// with 0 keeps a negative limit from turning into a huge size_t.
	if (cleaned.size() > static_cast<size_t>(std::max(limitFor(cleaned), 0))) {
		rewriteEntry(entry, m_acceptedText);
		postNotice("IDS_PB_POP_MAXIMUM_NUMBER_OF_CHARACTERS_REACHED");
		return;
	}
	// A typed change that cleans back to the accepted text is not accepted again, but the entry is
	// still rewritten below.
	if (cleaned != m_acceptedText) {
		accept(cleaned);
		if (m_emptied)
			m_emptied(cleaned.empty());
	}
	// The entry is rewritten only when cleaning changed something, with the cursor moved to the
	// matching place.
	if (cleaned != typed) {
		rewriteEntry(entry, cleaned, cleanedCursor(typed, elm_entry_cursor_pos_get(entry)));
	}
	if (cleaned.empty())
		elm_object_signal_emit(entry, "elm,state,guide,enabled", "elm");
}
