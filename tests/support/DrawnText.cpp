#include "DrawnText.h"

#include <Elementary.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ct::test {

std::vector<DrawnText> DrawnTexts::seen() const
{
	std::vector<DrawnText> texts = all();
	texts.erase(std::remove_if(texts.begin(), texts.end(), [](const DrawnText& t) { return t.covered; }), texts.end());
	return texts;
}

std::vector<std::string> DrawnTexts::seenTexts() const
{
	std::vector<std::string> texts;
	for (const DrawnText& t : seen())
		texts.push_back(t.text);
	return texts;
}

namespace {

// `drawn` is `text` as a field too narrow for it draws it: its start and an
// ellipsis.
bool isShortened(const std::string& drawn, const std::string& text)
{
	const std::string ellipsis = "\u2026";
	if (drawn.size() <= ellipsis.size() || drawn.compare(drawn.size() - ellipsis.size(), ellipsis.size(), ellipsis) != 0)
		return false;
	return text.compare(0, drawn.size() - ellipsis.size(), drawn, 0, drawn.size() - ellipsis.size()) == 0;
}

} // namespace

bool textMatches(const std::string& drawn, const std::string& text, TextMatch match)
{
	return match == TextMatch::Exact ? drawn == text || isShortened(drawn, text) : drawn.find(text) != std::string::npos;
}

std::optional<DrawnText> DrawnTexts::find(const std::string& text, TextMatch match) const
{
	for (const DrawnText& t : seen()) {
		if (textMatches(t.text, text, match))
			return t;
	}
	return std::nullopt;
}

namespace {

// The focused entry at or under `obj`: a list that manages the focus of its
// rows names itself as the focused object, not the entry inside a row.
Evas_Object* focusedEntryUnder(Evas_Object* obj)
{
	const char* type = evas_object_type_get(obj);
	if (type && strcasecmp(type, "elm_entry") == 0 && elm_object_focus_get(obj))
		return obj;
	Evas_Object* found = nullptr;
	Eina_List* members = evas_object_smart_members_get(obj);
	void* member;
	EINA_LIST_FREE(members, member) {
		if (!found)
			found = focusedEntryUnder(static_cast<Evas_Object*>(member));
	}
	return found;
}

} // namespace

Evas_Object* DrawnTexts::focusedEntry() const
{
	Evas_Object* focused = m_win ? elm_object_focused_object_get(m_win) : nullptr;
	return focused ? focusedEntryUnder(focused) : nullptr;
}

std::optional<std::string> DrawnTexts::focusedEntryText() const
{
	Evas_Object* entry = focusedEntry();
	if (!entry)
		return std::nullopt;
	const char* markup = elm_entry_entry_get(entry);
	char* utf8 = markup ? elm_entry_markup_to_utf8(markup) : nullptr;
	std::string text = utf8 ? utf8 : "";
	free(utf8);
	return text;
}

} // namespace ct::test
