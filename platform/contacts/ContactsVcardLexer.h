// Splits vCard text (2.1, 3.0 or 4.0, one or many cards) into cards of
// properties: lines unfolded, quoted-printable soft breaks and 2.1 base64
// continuations joined, parameters parsed. Values stay undecoded. The text
// may be UTF-8 (with or without a byte-order mark) or UTF-16 (either byte
// order, with a byte-order mark); lines may end in LF, CR LF, CR CR LF or CR.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ct::contacts {

struct VcardProperty {
	std::string group; // "item1" of "item1.TEL", else empty
	std::string name;  // upper case
	// Names upper case; bare 2.1 parameters become TYPE (or ENCODING for
	// QUOTED-PRINTABLE, BASE64, 8BIT, 7BIT).
	std::vector<std::pair<std::string, std::string>> params;
	std::string value; // as written, not decoded
	int line = 0;      // where the property starts, from 1

	// The first value of a parameter, "" when absent.
	std::string param(const char* name) const;
	// Every TYPE value, upper case, split at commas.
	std::vector<std::string> types() const;
	// The same, as written.
	std::vector<std::string> typeNames() const;
	bool hasType(const char* type) const;
};

struct VcardRawCard {
	int line = 0;        // line of BEGIN:VCARD
	std::string version; // as written; empty when the card has no VERSION
	std::vector<VcardProperty> properties;
	std::string refusal; // why the card cannot be read; empty when it can
	// Set when the card has no END:VCARD: what it holds is read all the same.
	std::string unfinished;
	int lastLine = 0; // the card's last line
};

class ContactsVcardLexer {
public:
	// A card with more properties than this is refused.
	static constexpr size_t kMaxProperties = 5000;

	// The bytes of a vCard file; UTF-8 bytes must outlive the lexer.
	explicit ContactsVcardLexer(std::string_view bytes);

	// The next card (possibly refused, see VcardRawCard::refusal); false when
	// the text holds no more cards.
	bool next(VcardRawCard& card);
	// The number of cards the bytes start (BEGIN:VCARD lines), cheaply.
	static size_t countCards(std::string_view bytes);
	// The bytes as UTF-8 text without a byte-order mark: a view of `bytes`,
	// or of *converted when they are UTF-16.
	static std::string_view utf8Text(std::string_view bytes, std::string* converted);

private:
	bool __physicalLine(std::string_view* line);
	bool __peekLine(std::string_view* line) const;
	std::string __logicalLine(const std::string& version);
	void __joinContinuations(VcardProperty& property, const std::string& version);
	void __skipNestedCard();

	std::string m_converted;
	std::string_view m_text;
	size_t m_pos = 0;
	int m_line = 0;
};

} // namespace ct::contacts
