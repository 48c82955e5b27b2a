/*
 * A phone-number row of the contact form: it reads and writes the number and its type through the
 * shared CtData, offers the number type menu, and formats the number with dashes while the person
 * types. onTextChanged turns the entry's markup into UTF-8, decides whether formatting stays on,
 * formats, stores the result in the record and, when the text changed, rewrites the entry and
 * moves the cursor with mapCursor so it stays after the same digit. m_lastText keeps the last
 * stored text, so a change event carrying that same text returns early. Formatting goes off after
 * one typed non-dial character and comes back on once the field is emptied.
 */
#include "CtInputViewNumberItem.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonRecordUtil.h"
#include "CtCommonTextUtil.h"

#include <cstring>

namespace {

// Only ASCII formatting characters match; `pos` must be the start of a character, so a multibyte
// lead byte never counts as formatting.
bool isFormattingChar(const std::string& text, size_t pos)
{
	char c = text[pos];
	return c == '(' || c == ')' || c == ' ' || c == '-';
}

} // namespace

CtInputViewNumberItem::CtInputViewNumberItem(std::shared_ptr<CtData> data, contacts_record_h record, int addKind,
		CtInputViewItemCallbacks callbacks, const char* initialText)
	: CtInputViewFieldItem(std::move(data), record, addKind, std::move(callbacks), initialText)
{
}

Elm_Genlist_Item_Class* CtInputViewNumberItem::getItemClassStatic()
{
	static Elm_Genlist_Item_Class* itc = createItemClass("input.3icon");
	return itc;
}

std::string CtInputViewNumberItem::readText()
{
	const char* text = m_data->getNumberNumber(m_record);
	return text ? text : "";
}

void CtInputViewNumberItem::writeText(const char* text)
{
	m_data->setNumberNumber(m_record, text);
}

std::vector<CtInputViewTypeSelector::Choice> CtInputViewNumberItem::getTypeChoices()
{
	using namespace CtDataType;
	std::vector<CtInputViewTypeSelector::Choice> choices;
	// The value kept for each fixed choice is its menu position; mapChoiceToType turns it into the
	// number type.
	addCurrentCustomChoice(choices, _contacts_number.type, _contacts_number.label, CONTACTS_NUMBER_TYPE_CUSTOM);
	// Each named as the type is everywhere else.
	for (int position : {NUMBER_MENU_MOBILE, NUMBER_MENU_WORK, NUMBER_MENU_HOME, NUMBER_MENU_WORK_FAX,
			 NUMBER_MENU_HOME_FAX, NUMBER_MENU_PAGER, NUMBER_MENU_OTHER_OR_CUSTOM, NUMBER_MENU_CUSTOM}) {
		const char* name = CtCommonGetNumberTypeStr(m_data->getNumberTypeByIndex(position), nullptr);
		choices.push_back({name ? name : "", position});
	}
	return choices;
}

std::string CtInputViewNumberItem::getTypeLabel()
{
	const char* label = CtCommonGetNumberTypeStr(m_record, m_data->getDataType(m_record, _contacts_number.type));
	return label ? label : "";
}

int CtInputViewNumberItem::mapChoiceToType(int value)
{
	return m_data->getNumberTypeByIndex(value);
}

void CtInputViewNumberItem::writeType(int type, const char* label)
{
	m_data->setNumberType(m_record, type, label);
}

std::string CtInputViewNumberItem::formatNumber(const char* text)
{
	if (!text || !*text)
		return std::string();
	// Cleaning only drops characters: a buffer as long as the text never cuts it.
	std::string cleaned(strlen(text) + 1, '\0');
	int len = ctCommonCleanNumber(text, &cleaned[0], static_cast<int>(cleaned.size()));
	// A negative result from cleaning leaves an empty string.
	cleaned.resize(len > 0 ? len : 0);
	// Dashes are removed first so that formatting an already formatted number does not add them
	// twice.
	std::string plain = ContactsCommon::removeNumberDashes(cleaned.c_str());
	return ContactsCommon::addNumberDashes(plain.c_str());
}

// True only when `now` is `before` with exactly one character inserted and that character is not a
// digit or '+'; any multibyte character counts as non-dial. Example: "010" to "010p" gives prefix
// 3, one inserted byte and 'p', so true. A two-byte paste of "12" gives a lead length of 1 against
// 2 inserted bytes, so false.
bool CtInputViewNumberItem::insertedNonDialChar(const std::string& before, const std::string& now)
{
	if (now.size() <= before.size())
		return false;
	size_t prefix = 0;
	while (prefix < before.size() && before[prefix] == now[prefix])
		++prefix;
	// Step back to the start of a character cut by the common prefix.
	while (prefix > 0 && (static_cast<unsigned char>(now[prefix]) & 0xC0) == 0x80)
		--prefix;
	size_t insertedLen = now.size() - before.size();
	// The inserted bytes must form exactly one character, measured by the byte length its lead
	// byte reports.
	if (static_cast<size_t>(ctCommonCheckUtf8(now[prefix])) != insertedLen)
		return false;
	// The rest of `now` after the insertion must equal the rest of `before`, or the edit was more
	// than one insertion.
	if (now.compare(prefix + insertedLen, std::string::npos, before, prefix, std::string::npos) != 0)
		return false;
	char c = now[prefix];
	return insertedLen > 1 || !((c >= '0' && c <= '9') || c == '+');
}

// Counts the non-formatting characters before `cursor` in `from`, then walks `to` until the same
// count is passed, and returns that position in characters. Example: "0101" with cursor 3 has 3
// digits before it; in "01-01" the walk passes '0', '1', '-', '0', so the result is 4. A cursor of
// 0 gives 0.
int CtInputViewNumberItem::mapCursor(const std::string& from, int cursor, const std::string& to)
{
	int significant = 0;
	size_t pos = 0;
	for (int chars = 0; chars < cursor && pos < from.size(); ++chars) {
		if (!isFormattingChar(from, pos))
			++significant;
		pos += ctCommonCheckUtf8(from[pos]);
	}
	int chars = 0;
	pos = 0;
	while (pos < to.size() && significant > 0) {
		if (!isFormattingChar(to, pos))
			--significant;
		pos += ctCommonCheckUtf8(to[pos]);
		++chars;
	}
	return chars;
}

void CtInputViewNumberItem::onTextChanged(Evas_Object* entry)
{
	// Returns without changes when the markup cannot be converted.
	char* raw = ctCommonMarkupToUtf8(elm_entry_entry_get(entry));
	WPRET_M(!raw, "text is NULL");
	std::string text(raw);
	free(raw);
	if (text == m_lastText)
		return;
	// Emptying the field turns formatting back on for the next number.
	if (text.empty())
		m_formatting = true;
	else if (insertedNonDialChar(m_lastText, text))
		m_formatting = false;

	std::string formatted = m_formatting ? formatNumber(text.c_str()) : text;
	// The changed state and the record both get the formatted text, not the typed text.
	updateChangedState(formatted.c_str());
	m_data->setNumberNumber(m_record, formatted.c_str());
	// m_lastText is set before setEntryText, so a change event raised by rewriting the entry finds
	// the same text and stops at the early return.
	m_lastText = formatted;
	if (formatted != text) {
		// The cursor is read and mapped from the typed text before setEntryText replaces it.
		int cursor = mapCursor(text, elm_entry_cursor_pos_get(entry), formatted);
		setEntryText(entry, formatted.c_str());
		elm_entry_cursor_pos_set(entry, cursor);
	}
	renameDeleteButton();
	notifyChanged();
	showGuideWhenEmpty(entry);
}
