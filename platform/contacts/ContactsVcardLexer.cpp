/*
 * Splits vCard bytes into raw cards of parsed properties. The constructor makes UTF-8 text once:
 * UTF-16 is detected by its byte-order mark or by its first character, and a UTF-8 mark is
 * dropped. next() then walks that text with a position and a line counter shared by __peekLine,
 * which looks without moving, and __physicalLine, which consumes. Each property line is unfolded
 * by __logicalLine, split into group, name, parameters and value by parseProperty, and extended by
 * __joinContinuations for quoted-printable soft breaks and 2.1 base64. countCards counts
 * BEGIN:VCARD lines on its own, without building cards.
 */
#include "ContactsVcardLexer.h"

#include <glib.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace ct::contacts {
namespace {

// Changes ASCII case only. The unsigned char cast keeps bytes above 0x7F from reaching toupper as
// negative values.
std::string upper(std::string_view s)
{
	std::string out(s);
	for (char& c : out)
		c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
	return out;
}

std::string_view trimmed(std::string_view s)
{
	while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
		s.remove_prefix(1);
	while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
		s.remove_suffix(1);
	return s;
}

// Case-insensitive and ignores blanks at either end, so " begin:vcard\t" matches "BEGIN:VCARD".
bool isLine(std::string_view line, const char* wanted)
{
	std::string_view t = trimmed(line);
	return t.size() == strlen(wanted) && strncasecmp(t.data(), wanted, t.size()) == 0;
}

bool isFolded(std::string_view line) { return !line.empty() && (line.front() == ' ' || line.front() == '\t'); }

// Position of the first `c` outside double quotes, npos when none.
size_t findUnquoted(std::string_view s, char c, size_t from = 0)
{
	// Each double quote flips the state, so in LABEL="a:b":x the colon found is the one after the
	// closing quote.
	bool quoted = false;
	for (size_t i = from; i < s.size(); ++i) {
		if (s[i] == '"')
			quoted = !quoted;
		else if (s[i] == c && !quoted)
			return i;
	}
	return std::string_view::npos;
}

bool isEncodingName(const std::string& v)
{
	return v == "QUOTED-PRINTABLE" || v == "BASE64" || v == "8BIT" || v == "7BIT";
}

void addParam(VcardProperty& p, std::string_view token)
{
	token = trimmed(token);
	if (token.empty())
		return;
	size_t eq = token.find('=');
	// A bare token is a 2.1-style parameter: BASE64 or QUOTED-PRINTABLE becomes ENCODING and
	// anything else becomes TYPE, upper-cased, so TEL;home;PREF gives TYPE=HOME and TYPE=PREF.
	if (eq == std::string_view::npos) {
		std::string bare = upper(token);
		p.params.emplace_back(isEncodingName(bare) ? "ENCODING" : "TYPE", bare);
		return;
	}
	// A named parameter keeps its value's case but loses every double quote. The name is
	// upper-cased so that param() can match it exactly.
	std::string value(trimmed(token.substr(eq + 1)));
	value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
	p.params.emplace_back(upper(trimmed(token.substr(0, eq))), value);
}

// NAME;PARAM...:VALUE with an optional "group." before NAME. False when the
// line has no colon or no name.
bool parseProperty(std::string_view line, VcardProperty& p)
{
	size_t colon = findUnquoted(line, ':');
	if (colon == std::string_view::npos)
		return false;
	std::string_view head = line.substr(0, colon);
	p.value.assign(line.substr(colon + 1));
	size_t semi = findUnquoted(head, ';');
	std::string_view name = trimmed(head.substr(0, semi));
	// The last dot splits off the group, so item1.TEL gives group item1 and name TEL.
	size_t dot = name.rfind('.');
	if (dot != std::string_view::npos) {
		p.group.assign(name.substr(0, dot));
		name.remove_prefix(dot + 1);
	}
	if (name.empty())
		return false;
	p.name = upper(name);
	// Each parameter runs from one unquoted semicolon to the next one or to the end of the head.
	while (semi != std::string_view::npos) {
		size_t nextSemi = findUnquoted(head, ';', semi + 1);
		addParam(p, head.substr(semi + 1, nextSemi == std::string_view::npos ? std::string_view::npos : nextSemi - semi - 1));
		semi = nextSemi;
	}
	return true;
}

bool endsWithSoftBreak(const std::string& value) { return !value.empty() && value.back() == '='; }

// A line whose parameters say quoted-printable and that ends in '='.
bool isSoftBreak(const std::string& line)
{
	// Looks for QUOTED-PRINTABLE, in any case, anywhere before the first unquoted colon of the
	// line joined so far.
	size_t colon = findUnquoted(line, ':');
	return endsWithSoftBreak(line) && colon != std::string::npos
		&& upper(std::string_view(line).substr(0, colon)).find("QUOTED-PRINTABLE") != std::string::npos;
}

// Where the line that starts at `pos` ends, and in *next where the one
// after it starts: lines end in LF, CR LF, CR CR LF (as some phones write
// them) or a lone CR.
size_t lineEnd(std::string_view text, size_t pos, size_t* next)
{
	// Example: in "A" CR CR LF "B", the line A ends at 1 and the next line starts at 4. With no
	// break left, the rest of the text is the last line.
	size_t end = text.find_first_of("\r\n", pos);
	if (end == std::string_view::npos) {
		*next = text.size();
		return text.size();
	}
	size_t after = end;
	if (text.compare(after, 3, "\r\r\n") == 0)
		after += 3;
	else if (text.compare(after, 2, "\r\n") == 0)
		after += 2;
	else
		after += 1;
	*next = after;
	return end;
}

enum class Utf16 { No, LittleEndian, BigEndian };

// UTF-16 by its byte-order mark, or by a first character that is ASCII
// (every card starts with one).
Utf16 utf16Order(std::string_view b, bool* bom)
{
	*bom = b.size() >= 2 && ((b[0] == '\xFF' && b[1] == '\xFE') || (b[0] == '\xFE' && b[1] == '\xFF'));
	if (*bom)
		return b[0] == '\xFF' ? Utf16::LittleEndian : Utf16::BigEndian;
	// Without a mark, an ASCII byte next to a zero byte decides the order: 'B' then 0 is
	// little-endian, and 0 then 'B' is big-endian.
	if (b.size() >= 2 && b[0] != 0 && b[1] == 0 && static_cast<unsigned char>(b[0]) < 0x80)
		return Utf16::LittleEndian;
	if (b.size() >= 2 && b[0] == 0 && b[1] != 0 && static_cast<unsigned char>(b[1]) < 0x80)
		return Utf16::BigEndian;
	return Utf16::No;
}

// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD, an odd last byte is dropped.
std::string utf16ToUtf8(std::string_view b, Utf16 order)
{
	auto unit = [&](size_t i) {
		unsigned char lo = static_cast<unsigned char>(b[order == Utf16::LittleEndian ? i : i + 1]);
		unsigned char hi = static_cast<unsigned char>(b[order == Utf16::LittleEndian ? i + 1 : i]);
		return static_cast<gunichar>(hi << 8 | lo);
	};
	std::string out;
	out.reserve(b.size() / 2 * 3 / 2);
	// Six bytes hold any sequence g_unichar_to_utf8 writes.
	char utf8[6];
	// The loop stops while i + 1 < size, so an odd last byte is never read.
	for (size_t i = 0; i + 1 < b.size(); i += 2) {
		gunichar c = unit(i);
		// A high surrogate followed by a low one is joined: D83D DE00 gives 0x1F600, and i skips
		// the second unit.
		if (c >= 0xD800 && c <= 0xDBFF && i + 3 < b.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
			c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
			i += 2;
		} else if (c >= 0xD800 && c <= 0xDFFF) {
			c = 0xFFFD;
		}
		out.append(utf8, static_cast<size_t>(g_unichar_to_utf8(c, utf8)));
	}
	return out;
}

} // namespace

// Parameter names are stored upper-cased, so `wanted` must be upper case. The first match wins,
// and a missing parameter gives an empty string.
std::string VcardProperty::param(const char* wanted) const
{
	for (const auto& [name, value] : params)
		if (name == wanted)
			return value;
	return {};
}

std::vector<std::string> VcardProperty::typeNames() const
{
	std::vector<std::string> out;
	for (const auto& [name, value] : params) {
		if (name != "TYPE")
			continue;
		// Splits each TYPE value at commas, trims each piece and keeps its case: "home, WORK"
		// yields "home" and "WORK", and empty pieces are dropped.
		size_t start = 0;
		for (size_t comma; start <= value.size(); start = comma + 1) {
			comma = value.find(',', start);
			if (comma == std::string::npos)
				comma = value.size();
			std::string_view one = trimmed(std::string_view(value).substr(start, comma - start));
			if (!one.empty())
				out.emplace_back(one);
		}
	}
	return out;
}

std::vector<std::string> VcardProperty::types() const
{
	std::vector<std::string> out = typeNames();
	for (std::string& t : out)
		t = upper(t);
	return out;
}

// Compares against upper-cased names, so `type` must be given in upper case.
bool VcardProperty::hasType(const char* type) const
{
	for (const std::string& t : types())
		if (t == type)
			return true;
	return false;
}

// When UTF-16 is found, the returned view points into *converted, so the caller must keep that
// string alive as long as it uses the view.
std::string_view ContactsVcardLexer::utf8Text(std::string_view bytes, std::string* converted)
{
	bool bom = false;
	Utf16 order = utf16Order(bytes, &bom);
	if (order != Utf16::No) {
		*converted = utf16ToUtf8(bytes.substr(bom ? 2 : 0), order);
		return *converted;
	}
	if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
		bytes.remove_prefix(3);
	return bytes;
}

ContactsVcardLexer::ContactsVcardLexer(std::string_view bytes) : m_text(utf8Text(bytes, &m_converted)) {}

bool ContactsVcardLexer::__peekLine(std::string_view* line) const
{
	if (m_pos >= m_text.size())
		return false;
	size_t next = 0;
	*line = m_text.substr(m_pos, lineEnd(m_text, m_pos, &next) - m_pos);
	return true;
}

bool ContactsVcardLexer::__physicalLine(std::string_view* line)
{
	if (!__peekLine(line))
		return false;
	lineEnd(m_text, m_pos, &m_pos);
	++m_line;
	return true;
}

// Always consumes one physical line; it is only called after __peekLine has found one.
std::string ContactsVcardLexer::__logicalLine(const std::string& version)
{
	std::string_view first;
	__physicalLine(&first);
	std::string line(first);
	// 2.1 keeps the folding white space; later versions drop one character of it.
	size_t drop = version == "2.1" ? 0 : 1;
	// Folded lines start with a space or tab. For any version but 2.1, including a card not yet
	// past its VERSION line, one such character is dropped, so "Ann" followed by " a" gives
	// "Anna".
	for (std::string_view next; __peekLine(&next) && isFolded(next);) {
		__physicalLine(&next);
		// A quoted-printable soft break keeps the next line whole.
		if (isSoftBreak(line)) {
			line.pop_back();
			line.append(next);
		} else {
			line.append(next.substr(drop));
		}
	}
	return line;
}

void ContactsVcardLexer::__joinContinuations(VcardProperty& p, const std::string& version)
{
	std::string encoding = upper(p.param("ENCODING"));
	std::string_view next;
	// Quoted-printable values ending in '=' also continue onto lines that are not indented.
	// END:VCARD stops the joining, so a trailing '=' cannot swallow the card's end.
	if (encoding == "QUOTED-PRINTABLE") {
		while (endsWithSoftBreak(p.value) && __peekLine(&next) && !isLine(next, "END:VCARD")) {
			__physicalLine(&next);
			p.value.pop_back(); // the soft break
			p.value.append(next);
		}
	} else if ((encoding == "BASE64" || encoding == "B") && version == "2.1") {
		// 2.1 base64 data may run over unindented lines up to a blank line.
		while (__peekLine(&next) && !trimmed(next).empty() && next.find(':') == std::string_view::npos) {
			__physicalLine(&next);
			p.value.append(next);
		}
	}
}

void ContactsVcardLexer::__skipNestedCard()
{
	// Counts BEGIN and END lines so that cards nested in the AGENT card are skipped whole. It
	// stops at the end of the text if the count never reaches zero.
	int depth = 1;
	for (std::string_view line; depth > 0 && __physicalLine(&line);) {
		if (isLine(line, "BEGIN:VCARD"))
			++depth;
		else if (isLine(line, "END:VCARD"))
			--depth;
	}
}

bool ContactsVcardLexer::next(VcardRawCard& card)
{
	// Lines before the next BEGIN:VCARD are skipped. next() returns false only when the text ends
	// first.
	card = VcardRawCard();
	std::string_view line;
	while (true) {
		if (!__physicalLine(&line))
			return false;
		if (isLine(line, "BEGIN:VCARD"))
			break;
	}
	// m_line counts consumed lines from 1, so card.line is the number of the BEGIN line.
	card.line = m_line;
	while (__peekLine(&line)) {
		card.lastLine = m_line;
		if (isLine(line, "END:VCARD")) {
			__physicalLine(&line);
			card.lastLine = m_line;
			return true;
		}
		// A BEGIN inside a card is left unread unless an AGENT with an empty value comes just
		// before it. The unfinished card is then returned, and the next call starts at that BEGIN.
		if (isLine(line, "BEGIN:VCARD")) {
			bool agent = !card.properties.empty() && card.properties.back().name == "AGENT"
				&& trimmed(card.properties.back().value).empty();
			if (!agent) {
				card.unfinished = "no END:VCARD before the next card";
				return true;
			}
			__physicalLine(&line);
			__skipNestedCard();
			continue;
		}
		// The line has only been peeked so far, so its number is one past m_line.
		int start = m_line + 1;
		std::string logical = __logicalLine(card.version);
		VcardProperty p;
		// A line with no colon or no name is dropped without a note.
		if (!parseProperty(logical, p))
			continue;
		p.line = start;
		__joinContinuations(p, card.version);
		// VERSION is taken before the property limit is checked, so it still steers unfolding when
		// the card is already over the limit.
		if (p.name == "VERSION")
			card.version = std::string(trimmed(p.value));
		// Past kMaxProperties, lines are still read up to END:VCARD but dropped, and the card
		// carries a refusal.
		if (card.properties.size() >= kMaxProperties) {
			card.refusal = "more than " + std::to_string(kMaxProperties) + " properties";
			continue;
		}
		card.properties.push_back(std::move(p));
	}
	card.lastLine = m_line;
	card.unfinished = "no END:VCARD (the file ends inside the card)";
	return true;
}

size_t ContactsVcardLexer::countCards(std::string_view bytes)
{
	std::string converted;
	std::string_view text = utf8Text(bytes, &converted);
	size_t count = 0;
	// Counts every BEGIN:VCARD line, including AGENT cards nested in another card, without
	// unfolding or parsing.
	for (size_t pos = 0, next = 0; pos < text.size(); pos = next) {
		size_t end = lineEnd(text, pos, &next);
		if (isLine(text.substr(pos, end - pos), "BEGIN:VCARD"))
			++count;
	}
	return count;
}

} // namespace ct::contacts
