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

std::optional<DrawnText> DrawnTexts::find(const std::string& text, TextMatch match) const
{
	for (const DrawnText& t : seen()) {
		if (match == TextMatch::Exact ? t.text == text : t.text.find(text) != std::string::npos)
			return t;
	}
	return std::nullopt;
}

Evas_Object* DrawnTexts::focusedEntry() const
{
	if (!m_win)
		return nullptr;
	Evas_Object* focused = elm_object_focused_object_get(m_win);
	const char* type = focused ? evas_object_type_get(focused) : nullptr;
	if (!type || strcasecmp(type, "elm_entry") != 0 || !elm_object_focus_get(focused))
		return nullptr;
	return focused;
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
