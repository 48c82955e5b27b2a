/*
 * Turns one lexed card into a contacts record and the side data of a VcardEntry. `read` builds a
 * reader that walks the card's properties in order, and `__readProperty` hands each one to a
 * handler by name. Each handler decodes the value (transfer encoding, charset, line breaks,
 * backslash escapes) and adds child records to the contact. Properties that have no field are kept
 * as written, as vcard_property records, by `__keep`. The reader's state is shared across the
 * walk: the name record, companies by group, groups that fed a field, and whether any data was
 * stored. `__finish` runs after the last property and decides whether the card is refused.
 */
#include "ContactsVcardReader.h"

#include "ContactsDebug.h"
#include "ContactsFieldLimits.h"
#include "ContactsPersons.h"
#include "ContactsRecord.h"
#include "ContactsVcard.h"
#include "ContactsVcardTypes.h"
#include "contacts_record.h"
#include "contacts_views.h"

#include <glib.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace ct::contacts {
namespace {

using Kind = ContactsVcardTypes::Kind;

std::string upper(std::string s)
{
	// The cast to unsigned char keeps bytes above 0x7F from reaching toupper as negative values,
	// which is undefined.
	for (char& c : s)
		c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
	return s;
}

// ASCII case-insensitive comparison, used for parameter values and labels such as "PREF", "Other"
// or "LUNAR".
bool same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// Also true for an empty string, because find_first_not_of then returns npos.
bool isBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

std::string trimmedText(const std::string& s)
{
	size_t first = s.find_first_not_of(" \t");
	// Trims spaces and tabs only, at both ends. For example "  a b \t" gives "a b", and an
	// all-blank string gives "".
	return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Property and parameter names: letters, digits and '-'.
bool isToken(const std::string& name)
{
	// An empty name is never a token. Any byte outside ASCII letters, digits and '-' rejects the
	// name.
	return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
		return isalnum(static_cast<unsigned char>(c)) || c == '-';
	});
}

// "urn:uuid:...", "mailto:...", "http://...": a scheme before the first colon.
bool hasUriScheme(const std::string& value)
{
	// For example "urn:uuid:x" has its colon at 3 and "urn" passes. "12:30" fails on its leading
	// digit, and ":x" fails because the colon is at 0.
	size_t colon = value.find(':');
	if (colon == std::string::npos || colon == 0 || !isalpha(static_cast<unsigned char>(value[0])))
		return false;
	for (size_t i = 1; i < colon; ++i)
		if (!isalnum(static_cast<unsigned char>(value[i])) && value[i] != '+' && value[i] != '-' && value[i] != '.')
			return false;
	return true;
}

int hexValue(char c)
{
	// Gives 0 to 15 for a hex digit of either case and -1 for anything else, so callers can test
	// the result with >= 0.
	if (c >= '0' && c <= '9')
		return c - '0';
	c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
	return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string quotedPrintableDecoded(const std::string& in)
{
	std::string out;
	out.reserve(in.size());
	for (size_t i = 0; i < in.size(); ++i) {
		// Both following characters must be hex digits. For example "=C3=A9" gives the two bytes
		// 0xC3 0xA9, while "=ZZ" falls to the next branch and is copied unchanged.
		if (in[i] == '=' && i + 2 < in.size() && hexValue(in[i + 1]) >= 0 && hexValue(in[i + 2]) >= 0) {
			out += static_cast<char>(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
			i += 2;
		} else if (in[i] != '=' || i + 1 < in.size()) {
			out += in[i]; // a stray '=' is kept; a final one is a soft break
		}
	}
	return out;
}

bool isBase64Char(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'; }

// The base64 text without white space, padded to whole quads; empty when it
// is not base64.
std::string cleanBase64(const std::string& in)
{
	// `padding` counts '=' characters. Any data character after the first '=' rejects the whole
	// text.
	std::string out;
	out.reserve(in.size());
	size_t padding = 0;
	for (char c : in) {
		if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
			continue;
		if (c == '=')
			++padding;
		else if (!isBase64Char(c) || padding > 0)
			return {};
		else
			out += c;
	}
	// A length of 1 mod 4 cannot encode whole bytes. For example "QQ" pads to "QQ==" and "QUI" to
	// "QUI=", while five data characters are refused.
	if (padding > 2 || out.empty() || out.size() % 4 == 1)
		return {};
	while (out.size() % 4 != 0)
		out += '=';
	return out;
}

bool base64Decoded(const std::string& in, std::string* out)
{
	std::string clean = cleanBase64(in);
	if (clean.empty())
		return false;
	gsize size = 0;
	// The text reaching g_base64_decode is always padded base64, so this returns false only when
	// cleanBase64 rejected the input.
	guchar* bytes = g_base64_decode(clean.c_str(), &size);
	out->assign(reinterpret_cast<const char*>(bytes), size);
	g_free(bytes);
	return true;
}

// The value's bytes as UTF-8: transfer encoding undone, charset converted.
// 2.1 cards without a charset that are not UTF-8 are read as Windows-1252,
// which is what such cards are written in.
bool decodedValue(const VcardProperty& p, const std::string& version, std::string* out, std::string* error)
{
	// The transfer encoding is undone first and the charset converted second. Both parameter names
	// are stored upper case by the lexer, so only the values need upper-casing here.
	std::string encoding = upper(p.param("ENCODING"));
	if (encoding == "QUOTED-PRINTABLE") {
		*out = quotedPrintableDecoded(p.value);
	} else if (encoding == "B" || encoding == "BASE64") {
		if (!base64Decoded(p.value, out)) {
			*error = "value is not valid base64";
			return false;
		}
	} else {
		*out = p.value;
	}
	std::string charset = p.param("CHARSET");
	// With no CHARSET, or one naming UTF-8, the bytes are accepted as they are when they validate.
	bool utf8 = charset.empty() || same(charset, "UTF-8") || same(charset, "UTF8");
	if (utf8 && g_utf8_validate(out->data(), static_cast<gssize>(out->size()), nullptr))
		return true;
	// A declared non-UTF-8 charset is converted from. Invalid bytes under an absent or UTF-8
	// charset fall back to WINDOWS-1252 only when VERSION is exactly "2.1"; 3.0, 4.0 and an empty
	// version give an error.
	const char* from = !utf8 ? charset.c_str() : version == "2.1" ? "WINDOWS-1252" : nullptr;
	if (!from) {
		*error = "text is not UTF-8";
		return false;
	}
	gsize written = 0;
	gchar* converted = g_convert(out->data(), static_cast<gssize>(out->size()), "UTF-8", from, nullptr, &written, nullptr);
	// g_convert returns null on failure. Its output is validated again so that only UTF-8 is ever
	// assigned to *out.
	if (!converted || !g_utf8_validate(converted, static_cast<gssize>(written), nullptr)) {
		g_free(converted);
		*error = "text cannot be read as " + std::string(from);
		return false;
	}
	out->assign(converted, written);
	g_free(converted);
	return true;
}

// Line breaks inside values (quoted-printable =0D=0A) stored as "\n".
void normaliseLineBreaks(std::string& text)
{
	// The write index `to` never passes the read index `i`, so the text is compacted in place. For
	// example "a\r\nb\rc" becomes "a\nb\nc", and LF passes unchanged.
	size_t to = 0;
	for (size_t i = 0; i < text.size(); ++i) {
		if (text[i] == '\r') {
			text[to++] = '\n';
			if (i + 1 < text.size() && text[i + 1] == '\n')
				++i;
		} else {
			text[to++] = text[i];
		}
	}
	text.resize(to);
}

// Backslash escapes undone. A backslash before other punctuation (\" as
// some address books write) is dropped; before a letter or digit it is text.
std::string unescaped(const std::string& in, size_t from, size_t to)
{
	// Works on the half-open range [from, to). A backslash as the last character of the range is
	// kept as text.
	std::string out;
	out.reserve(to - from);
	for (size_t i = from; i < to; ++i) {
		char c = in[i];
		if (c != '\\' || i + 1 >= to) {
			out += c;
			continue;
		}
		// For example "\n" becomes a newline, "\," gives ",", "\\" gives one backslash (a
		// backslash counts as punctuation), and "\t" stays as the two characters.
		char n = in[++i];
		if (n == 'n' || n == 'N')
			out += '\n';
		else if (ispunct(static_cast<unsigned char>(n)))
			out += n;
		else
			out.append({ '\\', n });
	}
	return out;
}

// "_$!<Mobile>!$_" -> "Mobile"; other labels unchanged.
std::string bareLabel(const std::string& label)
{
	// The size test needs at least one character between the four-character markers.
	if (label.size() > 8 && label.compare(0, 4, "_$!<") == 0 && label.compare(label.size() - 4, 4, ">!$_") == 0)
		return label.substr(4, label.size() - 8);
	return label;
}

bool isDigits(const std::string& s, size_t from, size_t count)
{
	// The bounds are checked first, so the digit loop never reads past the end.
	if (s.size() < from + count)
		return false;
	for (size_t i = from; i < from + count; ++i)
		if (!isdigit(static_cast<unsigned char>(s[i])))
			return false;
	return true;
}

// YYYY-MM-DD, YYYYMMDD, --MM-DD or --MMDD (a time after T is ignored) as
// YYYYMMDD; year `omitYear` means no year. 0 when it is not a date.
int parsedDate(std::string text, int omitYear)
{
	// Only the part before the first 'T' or 't' is read. For example "1990-05-17T10:00" gives year
	// 1990 and rest "05-17", then "0517", then 19900517. "--0517" gives 517, with year 0.
	text = text.substr(0, text.find_first_of("Tt"));
	while (!text.empty() && isspace(static_cast<unsigned char>(text.back())))
		text.pop_back();
	text.erase(0, text.find_first_not_of(" \t"));
	int year = 0;
	std::string rest;
	if (text.compare(0, 2, "--") == 0) {
		rest = text.substr(2);
	} else if (isDigits(text, 0, 4)) {
		// std::stoi here cannot throw, because isDigits has just checked all four characters.
		year = std::stoi(text.substr(0, 4));
		rest = text.substr(4);
		if (!rest.empty() && rest[0] == '-')
			rest.erase(0, 1);
	} else {
		return 0;
	}
	// "MM-DD" loses its dash. Any other shape of rest must then be exactly four digits.
	if (rest.size() == 5 && rest[2] == '-')
		rest.erase(2, 1);
	if (rest.size() != 4 || !isDigits(rest, 0, 4))
		return 0;
	int month = std::stoi(rest.substr(0, 2));
	int day = std::stoi(rest.substr(2, 2));
	if (month < 1 || month > 12 || day < 1 || day > 31)
		return 0;
	// The caller passes -1 when there is no omit-year parameter. A parsed year is never negative,
	// so -1 never matches.
	if (year == omitYear)
		year = 0;
	return year * 10000 + month * 100 + day;
}

} // namespace

// The true argument also destroys the record's child records, which hold every field a card added.
void VcardRecordDeleter::operator()(contacts_record_h record) const { contacts_record_destroy(record, true); }

bool ContactsVcardReader::read(const VcardRawCard& card, VcardEntry& entry, std::string* refusal)
{
	// The entry is reset first, so nothing from an earlier card survives into this one.
	entry = VcardEntry();
	ContactsVcardReader reader(card, entry);
	bool ok = reader.__read();
	if (refusal)
		*refusal = ok ? std::string() : reader.m_refusal;
	// On refusal the contact record goes, together with its children. The skipped and cut notes
	// gathered so far stay in the entry.
	if (!ok)
		entry.contact.reset();
	return ok;
}

ContactsVcardReader::ContactsVcardReader(const VcardRawCard& card, VcardEntry& entry) : m_card(card), m_entry(entry)
{
}

bool ContactsVcardReader::__read()
{
	// A card the lexer already refused is refused with the lexer's reason.
	if (!m_card.refusal.empty()) {
		m_refusal = m_card.refusal;
		return false;
	}
	// A card with no VERSION is read all the same.
	if (!m_card.version.empty() && m_card.version != "2.1" && m_card.version != "3.0" && m_card.version != "4.0") {
		m_refusal = "vCard version " + m_card.version + " is not supported";
		return false;
	}
	contacts_record_h contact = nullptr;
	if (contacts_record_create(_contacts_contact._uri, &contact) != CONTACTS_ERROR_NONE) {
		m_refusal = "out of memory";
		return false;
	}
	// The entry owns the contact from here on, so the children added later are freed with it if a
	// handler refuses the card.
	m_entry.contact.reset(contact);
	if (!m_card.unfinished.empty())
		m_entry.skipped.push_back("END:VCARD (line " + std::to_string(m_card.lastLine) + "): " + m_card.unfinished
			+ "; the lines before are read");
	// A separate first pass, so that a LABEL line knows about an ADR that comes after it.
	for (const VcardProperty& p : m_card.properties)
		m_hasAddress = m_hasAddress || p.name == "ADR";
	for (const VcardProperty& p : m_card.properties) {
		// `m_settled` tells whether this property was skipped or kept. `m_current` lets length-cut
		// notes name the line.
		m_settled = false;
		m_current = &p;
		if (!__readProperty(p))
			return false;
		// A grouped line that was neither skipped nor kept counts as read into a field. Its group
		// then loses its name in `__keepGroupLabels`. X-ABLABEL is excluded because it is read
		// through its group.
		if (!m_settled && !p.group.empty() && p.name != "X-ABLABEL")
			m_storedGroups.insert(p.group);
	}
	return __finish();
}

bool ContactsVcardReader::__skip(const VcardProperty& p, const std::string& why)
{
	// Returns true so that one unreadable line never refuses the card. The note reads "NAME (line
	// N): why".
	m_entry.skipped.push_back(p.name + " (line " + std::to_string(p.line) + "): " + why);
	m_settled = true;
	return true;
}

contacts_record_h ContactsVcardReader::__vcardProperty(int type, const std::string& name, const std::string& value)
{
	// Adds the record as a vcard_property child of the contact; the contact owns it.
	contacts_record_h r = __child(_contacts_contact.vcard_property, _contacts_vcard_property._uri);
	contacts_record_set_int(r, _contacts_vcard_property.type, type);
	contacts_record_set_str(r, _contacts_vcard_property.name, name.c_str());
	contacts_record_set_str(r, _contacts_vcard_property.value, value.c_str());
	return r;
}

// The property as a vCard 3.0 line would hold it: transfer encoding and
// charset undone (base64 stays), line breaks escaped, other control
// characters dropped.
bool ContactsVcardReader::__keep(const VcardProperty& p)
{
	// The property is settled even when it ends up adding nothing, so its group is not counted as
	// stored.
	m_settled = true;
	std::string encoding = upper(p.param("ENCODING"));
	bool binary = encoding == "B" || encoding == "BASE64";
	std::string value, error;
	// A binary value is kept still encoded, with only its white space removed.
	if (binary) {
		for (char c : p.value)
			if (!isspace(static_cast<unsigned char>(c)))
				value += c;
	} else if (!decodedValue(p, m_card.version, &value, &error)) {
		return __skip(p, error);
	}
	normaliseLineBreaks(value);
	std::string kept;
	for (char c : value) {
		if (c == '\n')
			kept += "\\n";
		else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
			kept += c;
	}
	// A value that is empty after control characters are dropped adds nothing and is not an error.
	if (kept.empty())
		return true;
	if (!isToken(p.name))
		return __skip(p, "'" + p.name + "' is not a property name");
	std::string parameters;
	for (const auto& [name, v] : p.params) {
		// CHARSET is dropped because the value is now UTF-8. ENCODING is dropped from text because
		// the value is decoded. A binary value's encoding is written as "b", the 3.0 form.
		if (name == "CHARSET" || (name == "ENCODING" && !binary) || !isToken(name))
			continue;
		parameters += ";" + name + "=" + (name == "ENCODING" ? "b" : ContactsVcard::paramValue(v.c_str()));
	}
	// Parameters and value are validated because both are stored as text strings.
	auto utf8 = [](const std::string& text) { return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr); };
	if (!utf8(parameters) || !utf8(kept))
		return __skip(p, "text is not UTF-8");
	contacts_record_h r = __vcardProperty(CONTACTS_VCARD_PROPERTY_TYPE_KEPT, p.name, kept);
	contacts_record_set_str(r, _contacts_vcard_property.parameters, parameters.c_str());
	// The group is remembered until `__keepGroupLabels` decides whether the group name survives.
	m_kept.emplace_back(r, p.group);
	return true;
}

bool ContactsVcardReader::__text(const VcardProperty& p, std::string* out)
{
	std::string decoded, error;
	// On a decoding failure the property is skipped, `out` is left empty and the result is still
	// true. Callers tell a skip apart by `m_settled`.
	if (!decodedValue(p, m_card.version, &decoded, &error)) {
		out->clear();
		return __skip(p, error);
	}
	normaliseLineBreaks(decoded);
	*out = unescaped(decoded, 0, decoded.size());
	return true;
}

bool ContactsVcardReader::__components(const VcardProperty& p, std::vector<std::string>* out, char separator)
{
	std::string decoded, error;
	out->clear();
	if (!decodedValue(p, m_card.version, &decoded, &error))
		return __skip(p, error);
	normaliseLineBreaks(decoded);
	size_t start = 0;
	// `i` runs up to the size itself, so the last part is always pushed. A separator of '\0'
	// leaves the value in one part.
	for (size_t i = 0; i <= decoded.size(); ++i) {
		// An escaped separator does not split. For example "Doe;John\;Jr" with ';' gives "Doe" and
		// "John;Jr", and "Doe;John;;;" gives five parts, the last three empty.
		if (i + 1 < decoded.size() && decoded[i] == '\\') {
			++i; // an escaped character never separates
			continue;
		}
		if (i == decoded.size() || decoded[i] == separator) {
			out->push_back(unescaped(decoded, start, std::min(i, decoded.size())));
			start = i + 1;
		}
	}
	return true;
}

bool ContactsVcardReader::__setStr(contacts_record_h record, unsigned property, const std::string& value)
{
	// An empty value is a successful no-op, so callers can pass optional fields unchecked.
	if (value.empty())
		return true;
	// Any non-empty string counts as contact data for the test in `__finish`.
	m_hasData = true;
	if (contacts_record_set_str(record, property, __withinLimit(property, value).c_str()) == CONTACTS_ERROR_NONE)
		return true;
	m_refusal = "a text cannot be stored";
	return false;
}

std::string ContactsVcardReader::__withinLimit(unsigned property, const std::string& value)
{
	// A limit of 0 means no limit. bytesOfChars gives the byte length of the first `limit`
	// characters, so an equal length means the value fits.
	size_t limit = ContactsFieldLimits::maxChars(property);
	size_t bytes = limit ? ContactsFieldLimits::bytesOfChars(value, limit) : value.size();
	if (bytes == value.size())
		return value;
	if (m_current) {
		std::string note = m_current->name + " (line " + std::to_string(m_current->line) + "): longer than "
			+ std::to_string(limit) + " characters, cut after them";
		// A note is compared only with the last one, so several cuts within one property give one
		// note.
		if (m_entry.cut.empty() || m_entry.cut.back() != note)
			m_entry.cut.push_back(note);
	}
	return value.substr(0, bytes);
}

contacts_record_h ContactsVcardReader::__child(unsigned property, const char* uri)
{
	// The child is attached at once, so it is freed with the contact; the caller fills it through
	// the returned handle.
	contacts_record_h child = nullptr;
	contacts_record_create(uri, &child);
	contacts_record_add_child_record(m_entry.contact.get(), property, child);
	return child;
}

contacts_record_h ContactsVcardReader::__name()
{
	// One name record per card, created on first use. N, the phonetic lines, SOUND and FN all
	// share it.
	if (!m_nameRecord)
		m_nameRecord = __child(_contacts_contact.name, _contacts_name._uri);
	return m_nameRecord;
}

contacts_record_h ContactsVcardReader::__company(const std::string& group, const char* field)
{
	// The reference into `m_companies` means a new company replaces the group's entry, and later
	// lines of that group go to it.
	contacts_record_h& company = m_companies[group];
	// Ungrouped lines: a second ORG or TITLE starts the next company.
	bool taken = company && group.empty() && company->getStr(field) && *company->getStr(field);
	// Grouped lines share one company per group. With ungrouped "ORG:A", "TITLE:x", "ORG:B", the
	// second ORG finds a name already set and starts a new company, and a following TITLE goes to
	// B's.
	if (!company || taken)
		company = __child(_contacts_contact.company, _contacts_company._uri);
	return company;
}

std::string ContactsVcardReader::__groupLabel(const std::string& group) const
{
	if (group.empty())
		return {};
	// The first X-ABLABEL of the group that decodes wins, unescaped.
	for (const VcardProperty& p : m_card.properties) {
		if (p.group != group || p.name != "X-ABLABEL")
			continue;
		std::string decoded, error;
		if (decodedValue(p, m_card.version, &decoded, &error))
			return unescaped(decoded, 0, decoded.size());
	}
	return {};
}

bool ContactsVcardReader::__readProperty(const VcardProperty& p)
{
	const std::string& n = p.name;
	// What describes the file rather than the person, and labels read with their group.
	if (n == "VERSION" || n == "PRODID" || n == "REV" || n == "X-ABLABEL" || n == "BEGIN" || n == "END")
		return true;
	if (n == "FN") {
		// A later FN replaces an earlier one. Its parameters, minus CHARSET and ENCODING, are kept
		// for writing the original back.
		m_fnProperty = &p;
		m_fnParameters.clear();
		for (const auto& [name, value] : p.params)
			if (name != "CHARSET" && name != "ENCODING")
				m_fnParameters += ";" + name + "=" + ContactsVcard::paramValue(value.c_str());
		return __text(p, &m_fn);
	}
	if (n == "N")
		return __readName(p);
	if (n == "X-PHONETIC-FIRST-NAME" || n == "X-PHONETIC-MIDDLE-NAME" || n == "X-PHONETIC-LAST-NAME")
		return __readPhonetic(p);
	if (n == "SOUND")
		return __readSound(p);
	if (n == "NICKNAME" || n == "CATEGORIES")
		return __readList(p);
	if (n == "TEL" || n == "EMAIL" || n == "ADR" || n == "URL")
		return __readTyped(p);
	if (n == "LABEL")
		return __readLabel(p);
	if (n == "ORG" || n == "TITLE" || n == "ROLE" || n == "X-ASSISTANT" || n == "X-PHONETIC-ORG"
		|| n == "X-COMPANY-LOCATION" || n == "X-COMPANY-DESCRIPTION" || n == "LOGO")
		return __readCompany(p);
	if (n == "X-KADDRESSBOOK-X-DEPARTMENT")
		return __readCompanyExtra(p, "department", _contacts_company.department);
	if (n == "X-KADDRESSBOOK-X-OFFICE")
		return __readCompanyExtra(p, "location", _contacts_company.location);
	if (n == "NOTE" || n == "UID") {
		std::string value;
		// An undecodable or empty value adds nothing; only a refusal set earlier stops the card.
		if (!__text(p, &value) || value.empty())
			return m_refusal.empty();
		// A later UID overwrites an earlier one, while each NOTE line gets a note record of its
		// own.
		if (n == "UID")
			return __setStr(m_entry.contact.get(), _contacts_contact.uid, value);
		return __setStr(__child(_contacts_contact.note, _contacts_note._uri), _contacts_note.note, value);
	}
	if (n == "BDAY" || n == "X-ABDATE" || ContactsVcardTypes::isAnniversaryProperty(n))
		return __readEvent(p);
	int messengerType = 0;
	std::string messengerLabel;
	// messengerOfOtherProperty fills the two locals here only as a test; `__readMessenger` asks
	// again.
	if (n == "IMPP" || ContactsVcardTypes::messengerOfProperty(n)
		|| ContactsVcardTypes::messengerOfOtherProperty(n, &messengerType, &messengerLabel))
		return __readMessenger(p);
	if (n == "X-ABRELATEDNAMES" || n == "RELATED" || ContactsVcardTypes::relationOfProperty(n) >= 0)
		return __readRelationship(p);
	if (n == "X-SOCIALPROFILE")
		return __readSocialProfile(p);
	if (n == "PHOTO") {
		VcardPicture picture;
		if (!__readPicture(p, &picture))
			return false;
		// Pictures are collected in the entry; no photo record is made here.
		if (!picture.bytes.empty())
			m_entry.pictures.push_back(std::move(picture));
		return true;
	}
	// A nested card (AGENT:) is skipped by the lexer; empty lines say nothing.
	if (isBlank(p.value))
		return true;
	// Every other name is kept as written, including X- properties and unknown names.
	return __keep(p);
}

bool ContactsVcardReader::__readName(const VcardProperty& p)
{
	std::vector<std::string> parts;
	if (!__components(p, &parts))
		return false;
	// Missing trailing components become empty, in the order family, given, additional, prefix,
	// suffix.
	parts.resize(5);
	bool any = false;
	for (const std::string& part : parts)
		any = any || !part.empty();
	// An N with no text creates no name record.
	if (!any)
		return true;
	contacts_record_h name = __name();
	// The && chain stops at the first store that fails, which refuses the card.
	return __setStr(name, _contacts_name.last, parts[0]) && __setStr(name, _contacts_name.first, parts[1])
		&& __setStr(name, _contacts_name.addition, parts[2]) && __setStr(name, _contacts_name.prefix, parts[3])
		&& __setStr(name, _contacts_name.suffix, parts[4]);
}

bool ContactsVcardReader::__readPhonetic(const VcardProperty& p)
{
	unsigned prop = p.name == "X-PHONETIC-FIRST-NAME" ? _contacts_name.phonetic_first
		: p.name == "X-PHONETIC-MIDDLE-NAME"        ? _contacts_name.phonetic_middle
													: _contacts_name.phonetic_last;
	std::string value;
	// An empty or skipped value creates no name record.
	return __text(p, &value) && (value.empty() || __setStr(__name(), prop, value));
}

// SOUND;X-IRMC-N is how Japanese phones write the reading of a name
// (family;given;middle); other sounds are kept as written.
bool ContactsVcardReader::__readSound(const VcardProperty& p)
{
	// Without X-IRMC-N, a blank sound is ignored and any other is kept verbatim.
	if (!p.hasType("X-IRMC-N"))
		return isBlank(p.value) || __keep(p);
	std::vector<std::string> parts;
	if (!__components(p, &parts))
		return false;
	parts.resize(3);
	const unsigned props[] = { _contacts_name.phonetic_last, _contacts_name.phonetic_first, _contacts_name.phonetic_middle };
	// Only the phonetic fields not already set are filled, so an X-PHONETIC line before SOUND wins
	// over it. One after it overwrites.
	for (size_t i = 0; i < 3; ++i) {
		const char* known = m_nameRecord ? m_nameRecord->getStr(i == 0 ? "phonetic_last" : i == 1 ? "phonetic_first" : "phonetic_middle") : nullptr;
		if ((!known || !*known) && !__setStr(__name(), props[i], parts[i]))
			return false;
	}
	return true;
}

bool ContactsVcardReader::__readTyped(const VcardProperty& p)
{
	// Only ADR is split, at ';'; the other kinds keep their value whole through the '\0'
	// separator.
	Kind kind = p.name == "TEL" ? Kind::Number : p.name == "EMAIL" ? Kind::Email : p.name == "ADR" ? Kind::Address : Kind::Url;
	std::vector<std::string> parts;
	if (!__components(p, &parts, kind == Kind::Address ? ';' : '\0'))
		return false;
	// Seven parts cover the ADR fields; for other kinds only parts[0] is used.
	parts.resize(7);
	if (kind != Kind::Address) // " name@example.org" as some address books write it
		parts[0] = trimmedText(parts[0]);
	// For example "tel:+12345" is stored as "+12345".
	if (kind == Kind::Number && strncasecmp(parts[0].c_str(), "tel:", 4) == 0)
		parts[0].erase(0, 4);
	bool empty = std::all_of(parts.begin(), parts.end(), [](const std::string& part) { return part.empty(); });
	// An ADR needs any non-empty component; the other kinds need a non-empty value.
	if (empty || (kind != Kind::Address && parts[0].empty()))
		return true;
	TypedValue typed = __typedValue(p, kind);
	switch (kind) {
	case Kind::Number: return __addNumber(parts[0], typed);
	case Kind::Email: return __addEmail(parts[0], typed);
	case Kind::Address: return __addAddress(parts, typed);
	case Kind::Url: return __addUrl(parts[0], typed);
	}
	return true;
}

// TYPE values (PREF, known names, X-names as labels) and the label of the
// property's group.
ContactsVcardReader::TypedValue ContactsVcardReader::__typedValue(const VcardProperty& p, Kind kind) const
{
	// PREF is honoured both as a parameter of its own and as a TYPE value.
	TypedValue typed;
	typed.pref = !p.param("PREF").empty();
	// A URL holds a single type, so a later bit replaces it; the other kinds OR their bits
	// together.
	auto addBit = [&](int bit) { typed.type = kind == Kind::Url ? bit : typed.type | bit; };
	// A type of no known name is the label, unless a known type says more.
	std::string unknown;
	for (const std::string& t : p.typeNames()) {
		int bit = ContactsVcardTypes::typeBit(kind, t);
		if (same(t, "PREF"))
			typed.pref = true;
		else if (bit)
			addBit(bit);
		else if (unknown.empty() && !ContactsVcardTypes::isPlainType(t))
			unknown = strncasecmp(t.c_str(), "X-", 2) == 0 ? t.substr(2) : t;
	}
	std::string groupLabel = bareLabel(__groupLabel(p.group));
	// The group's label wins over TYPE values. A known label adds its bit, and any label other
	// than "Other" becomes the label. The unknown type is used only when no known bit was found.
	if (int bit = groupLabel.empty() ? 0 : ContactsVcardTypes::typeBit(kind, groupLabel))
		addBit(bit);
	else if (!groupLabel.empty() && !same(groupLabel, "Other"))
		typed.label = groupLabel;
	else if (typed.type == 0 && !unknown.empty())
		typed.label = unknown;
	if (!typed.label.empty())
		typed.type = kind == Kind::Url ? CONTACTS_URL_TYPE_CUSTOM : typed.type | 1;
	return typed;
}

bool ContactsVcardReader::__addNumber(const std::string& number, const TypedValue& typed)
{
	contacts_record_h r = __child(_contacts_contact.number, _contacts_number._uri);
	contacts_record_set_int(r, _contacts_number.type, typed.type);
	contacts_record_set_bool(r, _contacts_number.is_default, typed.pref);
	return __setStr(r, _contacts_number.number, number) && __setStr(r, _contacts_number.label, typed.label);
}

bool ContactsVcardReader::__addEmail(const std::string& email, const TypedValue& typed)
{
	contacts_record_h r = __child(_contacts_contact.email, _contacts_email._uri);
	contacts_record_set_int(r, _contacts_email.type, typed.type);
	contacts_record_set_bool(r, _contacts_email.is_default, typed.pref);
	return __setStr(r, _contacts_email.email, email) && __setStr(r, _contacts_email.label, typed.label);
}

bool ContactsVcardReader::__addAddress(const std::vector<std::string>& parts, const TypedValue& typed)
{
	contacts_record_h r = __child(_contacts_contact.address, _contacts_address._uri);
	contacts_record_set_int(r, _contacts_address.type, typed.type);
	contacts_record_set_bool(r, _contacts_address.is_default, typed.pref);
	// The order matches the ADR components: post office box, extended, street, locality, region,
	// postal code, country.
	const unsigned props[] = { _contacts_address.postbox, _contacts_address.extended, _contacts_address.street,
		_contacts_address.locality, _contacts_address.region, _contacts_address.postal_code, _contacts_address.country };
	for (size_t i = 0; i < 7; ++i)
		if (!__setStr(r, props[i], parts[i]))
			return false;
	return __setStr(r, _contacts_address.label, typed.label);
}

bool ContactsVcardReader::__addUrl(const std::string& url, const TypedValue& typed)
{
	contacts_record_h r = __child(_contacts_contact.url, _contacts_url._uri);
	contacts_record_set_int(r, _contacts_url.type, typed.type);
	return __setStr(r, _contacts_url.url, url) && __setStr(r, _contacts_url.label, typed.label);
}

bool ContactsVcardReader::__readCompany(const VcardProperty& p)
{
	if (p.name == "LOGO") {
		VcardPicture picture;
		if (!__readPicture(p, &picture))
			return false;
		if (!picture.bytes.empty())
			m_entry.logos.emplace_back(__company(p.group, "logo"), std::move(picture));
		return true;
	}
	if (p.name == "ORG")
		return __readOrganization(p);
	// Each entry gives the field name used by `__company`'s taken test and the property to store.
	static const std::pair<const char*, std::pair<const char*, unsigned>> fields[] = {
		{ "TITLE", { "job_title", _contacts_company.job_title } }, { "ROLE", { "role", _contacts_company.role } },
		{ "X-ASSISTANT", { "assistant_name", _contacts_company.assistant_name } },
		{ "X-PHONETIC-ORG", { "phonetic_name", _contacts_company.phonetic_name } },
		{ "X-COMPANY-LOCATION", { "location", _contacts_company.location } },
		{ "X-COMPANY-DESCRIPTION", { "description", _contacts_company.description } } };
	std::string value;
	// A skipped value comes back empty, so nothing is stored.
	if (!__text(p, &value))
		return false;
	for (const auto& [name, field] : fields)
		if (p.name == name && !value.empty())
			return __setStr(__company(p.group, field.first), field.second, value);
	return true;
}

// The first unit is the name, the others the department; units after the
// second (or with a ';' of their own) are kept as written beside it.
bool ContactsVcardReader::__readOrganization(const VcardProperty& p)
{
	std::vector<std::string> parts;
	if (!__components(p, &parts))
		return false;
	// Trailing empty units are dropped, so "Acme;;" is read as "Acme".
	while (!parts.empty() && parts.back().empty())
		parts.pop_back();
	if (parts.empty())
		return true;
	std::string department;
	// For example "Acme;Sales;EMEA" gives name "Acme", department "Sales;EMEA" and exact false.
	// "Acme;R\;D" is not exact either, because its unit "R;D" holds a ';'.
	bool exact = parts.size() <= 2;
	for (size_t i = 1; i < parts.size(); ++i) {
		exact = exact && parts[i].find(';') == std::string::npos;
		if (!parts[i].empty())
			department += (department.empty() ? "" : ";") + parts[i];
	}
	contacts_record_h company = __company(p.group, "name");
	if (!__setStr(company, _contacts_company.name, parts[0]) || !__setStr(company, _contacts_company.department, department))
		return false;
	if (!exact) {
		std::string written;
		for (const std::string& part : parts)
			written += (&part == &parts.front() ? "" : ";") + ContactsVcard::escape(part.c_str());
		// `storedAs` snapshots what the company writes back now, so `__keepOriginals` can tell
		// whether a later line changed it.
		m_organizations.push_back({ company, written, ContactsVcard::organizationValue(*company) });
	}
	return true;
}

// Fields of the company that another address book writes on their own line:
// they go to the card's company when it has none there yet, else they are kept.
bool ContactsVcardReader::__readCompanyExtra(const VcardProperty& p, const char* field, unsigned property)
{
	// Taken by reference, so a company created here is registered for the group.
	contacts_record_h& company = m_companies[p.group];
	// A field already set is not overwritten; the line is kept as written instead.
	if (company && company->getStr(field) && *company->getStr(field))
		return __keep(p);
	std::string value;
	if (!__text(p, &value) || value.empty())
		return true;
	if (!company)
		company = __child(_contacts_contact.company, _contacts_company._uri);
	return __setStr(company, property, value);
}

// A formatted address label repeats an ADR of the card; a card with labels
// only gets them as addresses, the text in the street.
bool ContactsVcardReader::__readLabel(const VcardProperty& p)
{
	// `m_hasAddress` was set before the walk, so this holds even when the ADR comes later.
	if (m_hasAddress)
		return true;
	std::string value;
	if (!__text(p, &value) || isBlank(value))
		return true;
	// The type comes from the LABEL's own TYPE parameters.
	return __addAddress({ "", "", value, "", "", "", "" }, __typedValue(p, Kind::Address));
}

bool ContactsVcardReader::__readEvent(const VcardProperty& p)
{
	std::string value;
	if (!__text(p, &value))
		return false;
	if (value.empty())
		return true;
	std::string omit = p.param("X-APPLE-OMIT-YEAR");
	// atoi makes a non-numeric parameter 0, so a year 0 then reads as no year.
	int date = parsedDate(value, omit.empty() ? -1 : atoi(omit.c_str()));
	if (date <= 0)
		return __skip(p, "'" + value + "' is not a date");
	int type = CONTACTS_EVENT_TYPE_BIRTH;
	std::string label;
	if (ContactsVcardTypes::isAnniversaryProperty(p.name)) {
		type = CONTACTS_EVENT_TYPE_ANNIVERSARY;
	} else if (p.name == "X-ABDATE") {
		label = bareLabel(__groupLabel(p.group));
		// For example an X-ABDATE labelled "_$!<Anniversary>!$_" becomes an anniversary with no
		// label, an unlabelled one or one labelled "Other" becomes OTHER, and "Graduation" becomes
		// CUSTOM with that label.
		type = same(label, "Anniversary") ? CONTACTS_EVENT_TYPE_ANNIVERSARY
			: label.empty() || same(label, "Other") ? CONTACTS_EVENT_TYPE_OTHER
													: CONTACTS_EVENT_TYPE_CUSTOM;
		if (type != CONTACTS_EVENT_TYPE_CUSTOM)
			label.clear();
	}
	contacts_record_h event = __child(_contacts_contact.event, _contacts_event._uri);
	// Set directly because the date is an int and does not pass through `__setStr`.
	m_hasData = true;
	contacts_record_set_int(event, _contacts_event.type, type);
	contacts_record_set_int(event, _contacts_event.date, date);
	std::string calendar = p.param("X-CALSCALE");
	// Either X-CALSCALE=LUNAR or CALSCALE=chinese marks a lunar date.
	if (same(calendar, "LUNAR") || same(p.param("CALSCALE"), "chinese"))
		contacts_record_set_int(event, _contacts_event.calendar_type, CONTACTS_EVENT_CALENDAR_TYPE_LUNAR);
	// The leap month is set for either "TRUE" (any case) or "1".
	if (same(p.param("X-LEAP-MONTH"), "TRUE") || p.param("X-LEAP-MONTH") == "1")
		contacts_record_set_bool(event, _contacts_event.is_leap_month, true);
	return __setStr(event, _contacts_event.label, label);
}

bool ContactsVcardReader::__readMessenger(const VcardProperty& p)
{
	std::string value;
	if (!__text(p, &value))
		return false;
	if (value.empty())
		return true;
	const VcardMessenger* m = nullptr;
	std::string label;
	if (p.name == "IMPP") {
		std::string service = p.param("X-SERVICE-TYPE");
		size_t colon = value.find(':');
		std::string scheme = colon == std::string::npos ? "" : value.substr(0, colon);
		value.erase(0, colon == std::string::npos ? 0 : colon + 1);
		// X-SERVICE-TYPE takes precedence over the scheme. An unknown service name becomes the
		// label.
		m = !service.empty() ? ContactsVcardTypes::messengerOfService(service) : ContactsVcardTypes::messengerOfScheme(scheme);
		if (!m && !service.empty())
			label = service;
		if (value.empty())
			return true;
	} else {
		m = ContactsVcardTypes::messengerOfProperty(p.name);
	}
	// The known messenger's type is used first, then CUSTOM when a label exists, else OTHER. For
	// non-IMPP names with no known messenger, messengerOfOtherProperty may override both type and
	// label.
	int type = m ? m->type : label.empty() ? CONTACTS_MESSENGER_TYPE_OTHER : CONTACTS_MESSENGER_TYPE_CUSTOM;
	if (!m && p.name != "IMPP")
		ContactsVcardTypes::messengerOfOtherProperty(p.name, &type, &label);
	contacts_record_h messenger = __child(_contacts_contact.messenger, _contacts_messenger._uri);
	contacts_record_set_int(messenger, _contacts_messenger.type, type);
	return __setStr(messenger, _contacts_messenger.im_id, value) && __setStr(messenger, _contacts_messenger.label, label);
}

bool ContactsVcardReader::__readRelationship(const VcardProperty& p)
{
	// RELATED is a link (urn:uuid:..., mailto:...) unless it says it is text:
	// a link is kept as written, no person would read it as a name.
	if (p.name == "RELATED" && !same(p.param("VALUE"), "text") && hasUriScheme(p.value))
		return __keep(p);
	std::string value;
	if (!__text(p, &value))
		return false;
	if (value.empty())
		return true;
	// The label is the first TYPE for RELATED, the group's label for X-ABRELATEDNAMES, and empty
	// for properties that name a relation themselves.
	std::string label = p.name == "RELATED" ? (p.typeNames().empty() ? "" : p.typeNames().front())
		: p.name == "X-ABRELATEDNAMES"       ? __groupLabel(p.group)
											 : "";
	int type = p.name != "RELATED" && p.name != "X-ABRELATEDNAMES" ? ContactsVcardTypes::relationOfProperty(p.name)
		: label.empty()                                           ? CONTACTS_RELATIONSHIP_TYPE_OTHER
																  : ContactsVcardTypes::relationType(label);
	// A label that relationType does not know gives a negative type, which becomes CUSTOM. The
	// label is stored only for CUSTOM.
	if (type < 0)
		type = CONTACTS_RELATIONSHIP_TYPE_CUSTOM;
	contacts_record_h relation = __child(_contacts_contact.relationship, _contacts_relationship._uri);
	contacts_record_set_int(relation, _contacts_relationship.type, type);
	return __setStr(relation, _contacts_relationship.name, value)
		&& (type != CONTACTS_RELATIONSHIP_TYPE_CUSTOM || __setStr(relation, _contacts_relationship.label, label));
}

bool ContactsVcardReader::__readSocialProfile(const VcardProperty& p)
{
	static const std::pair<const char*, unsigned> params[] = { { "TYPE", _contacts_profile.label },
		{ "X-USER", _contacts_profile.uid }, { "X-TEXT", _contacts_profile.text },
		{ "X-APP-ID", _contacts_profile.app_id }, { "X-OPERATION", _contacts_profile.service_operation },
		{ "X-MIME", _contacts_profile.mime }, { "X-CATEGORY", _contacts_profile.category },
		{ "X-EXTRA", _contacts_profile.extra_data } };
	// Every parameter is checked before any record exists, so a bad one skips the line without
	// leaving a half-filled profile.
	for (const auto& [param, prop] : params) {
		std::string value = p.param(param);
		if (!g_utf8_validate(value.c_str(), static_cast<gssize>(value.size()), nullptr))
			return __skip(p, "parameter " + std::string(param) + " is not UTF-8");
	}
	std::string uri;
	// `m_settled` set here means `__text` skipped the value.
	if (!__text(p, &uri) || m_settled)
		return m_refusal.empty();
	contacts_record_h profile = __child(_contacts_contact.profile, _contacts_profile._uri);
	// An absent X-PROFILE-TYPE gives type 0 through atoi.
	contacts_record_set_int(profile, _contacts_profile.type, atoi(p.param("X-PROFILE-TYPE").c_str()));
	for (const auto& [param, prop] : params)
		if (!__setStr(profile, prop, p.param(param)))
			return false;
	return __setStr(profile, _contacts_profile.uri, uri);
}

bool ContactsVcardReader::__readPicture(const VcardProperty& p, VcardPicture* picture)
{
	std::string encoding = upper(p.param("ENCODING"));
	std::string payload;
	size_t comma = p.value.find(',');
	bool dataUri = strncasecmp(p.value.c_str(), "data:", 5) == 0 && comma != std::string::npos;
	// For example "data:image/png;base64,iVBOR..." gives the text after the comma. A data URI
	// without ";base64", or a plain link, is kept verbatim.
	if (dataUri && upper(p.value.substr(0, comma)).find(";BASE64") != std::string::npos)
		payload = p.value.substr(comma + 1);
	else if (!dataUri && (encoding == "B" || encoding == "BASE64"))
		payload = p.value;
	else // a link to a picture elsewhere: nothing is fetched, the link is kept
		return isBlank(p.value) || __keep(p);
	if (isBlank(payload))
		return true;
	std::string tooBig = "picture larger than " + std::to_string(kMaxPictureBytes >> 20) + " MB";
	// Every 4 base64 characters give at most 3 bytes. The extra eighth allows for white space in
	// the payload; the exact size is checked after decoding.
	if (payload.size() / 4 * 3 > kMaxPictureBytes + kMaxPictureBytes / 8)
		return __skip(p, tooBig);
	if (!base64Decoded(payload, &picture->bytes))
		return __skip(p, "picture is not valid base64");
	if (picture->bytes.size() > kMaxPictureBytes) {
		picture->bytes.clear();
		return __skip(p, tooBig);
	}
	// A decoded picture whose bytes are not of a known format is dropped with a note.
	picture->format = ContactsVcard::pictureType(picture->bytes);
	if (!picture->format) {
		picture->bytes.clear();
		return __skip(p, "picture is not a JPEG, PNG, GIF, BMP or WEBP image");
	}
	m_hasData = true;
	return true;
}

bool ContactsVcardReader::__readList(const VcardProperty& p)
{
	std::vector<std::string> items;
	// Items split at unescaped commas, so "a\,b,c" gives "a,b" and "c".
	if (!__components(p, &items, ','))
		return false;
	for (const std::string& item : items) {
		if (item.empty())
			continue;
		if (p.name == "CATEGORIES") {
			// Categories become entry groups with exact-match duplicates dropped. Each NICKNAME
			// item gets a nickname record of its own.
			if (std::find(m_entry.groups.begin(), m_entry.groups.end(), item) == m_entry.groups.end())
				m_entry.groups.push_back(item);
		} else if (!__setStr(__child(_contacts_contact.nickname, _contacts_nickname._uri), _contacts_nickname.name, item)) {
			return false;
		}
	}
	return true;
}

bool ContactsVcardReader::__finish()
{
	const char* first = m_nameRecord ? m_nameRecord->getStr("first") : nullptr;
	const char* last = m_nameRecord ? m_nameRecord->getStr("last") : nullptr;
	// An addition field counts as a name when it is set at all, even empty.
	bool named = (first && *first) || (last && *last) || (m_nameRecord && m_nameRecord->getStr("addition"));
	// A cut of the FN copied below is noted against the FN line.
	m_current = m_fnProperty;
	// FN becomes the first name only when N gave no name. This runs before the data check, so a
	// card holding only FN is still read.
	if (!named && !m_fn.empty() && !__setStr(__name(), _contacts_name.first, m_fn))
		return false;
	if (!m_hasData) {
		m_refusal = "the card holds no contact data";
		return false;
	}
	// With no FN the name is "first last", or whichever of the two is set.
	m_entry.name = !m_fn.empty() ? m_fn : std::string(first ? first : "") + (first && last ? " " : "") + (last ? last : "");
	__keepGroupLabels();
	return __keepOriginals();
}

// FN as written when it is not the name as shown, and ORG values of more
// units than a company holds, each with the value the contact's fields give
// now (see _contacts_vcard_property).
bool ContactsVcardReader::__keepOriginals()
{
	// Parameters that are not UTF-8 are dropped, while the FN is still kept.
	if (!g_utf8_validate(m_fnParameters.data(), static_cast<gssize>(m_fnParameters.size()), nullptr))
		m_fnParameters.clear();
	ContactsConnection* conn = ContactsConnection::current();
	// Without a current connection, first-last display order is assumed.
	int order = conn ? conn->nameDisplayOrder() : CONTACTS_NAME_DISPLAY_ORDER_FIRSTLAST;
	// An FN that is the name as shown needs no keeping: it is written from the name.
	if (!m_fn.empty() && m_fn != ContactsPersons::displayNameOf(*m_entry.contact, order).text) {
		contacts_record_h fn = __vcardProperty(CONTACTS_VCARD_PROPERTY_TYPE_ORIGINAL, "FN", ContactsVcard::escape(m_fn.c_str()));
		contacts_record_set_str(fn, _contacts_vcard_property.parameters, m_fnParameters.c_str());
		contacts_record_set_str(fn, _contacts_vcard_property.stored_as, ContactsVcard::nameValue(m_nameRecord).c_str());
	}
	// A later line of the card that changed the company makes it another one;
	// a value the company's fields write back as it stands needs no keeping.
	for (const Organization& o : m_organizations) {
		// A company whose value changed since its ORG was read is skipped, and so is a value that
		// writes back exactly as written.
		if (ContactsVcard::organizationValue(*o.company) != o.storedAs || o.written == o.storedAs)
			continue;
		contacts_record_h org = __vcardProperty(CONTACTS_VCARD_PROPERTY_TYPE_ORIGINAL, "ORG", o.written);
		contacts_record_set_str(org, _contacts_vcard_property.stored_as, o.storedAs.c_str());
	}
	return true;
}

// A kept property keeps its group when the group holds nothing read into a
// field (its label is then kept too); groups are numbered anew, in order.
void ContactsVcardReader::__keepGroupLabels()
{
	std::vector<std::string> groups;
	for (const auto& [record, group] : m_kept) {
		// A group survives only when none of its lines was read into a field. For example kept
		// lines in groups "item3", "item7", "item3" become item1, item2, item1.
		bool alone = !group.empty() && !m_storedGroups.count(group);
		if (alone && std::find(groups.begin(), groups.end(), group) == groups.end())
			groups.push_back(group);
		auto number = std::find(groups.begin(), groups.end(), group);
		std::string name = alone ? "item" + std::to_string(number - groups.begin() + 1) : "";
		contacts_record_set_str(record, _contacts_vcard_property.group_name, name.c_str());
	}
	for (size_t i = 0; i < groups.size(); ++i) {
		for (const VcardProperty& p : m_card.properties) {
			if (p.group != groups[i] || p.name != "X-ABLABEL")
				continue;
			size_t before = m_kept.size();
			// `__keep` may add nothing (an empty or non-UTF-8 label), so the size decides whether
			// a record received the group name.
			__keep(p);
			if (m_kept.size() > before)
				contacts_record_set_str(m_kept.back().first, _contacts_vcard_property.group_name,
					("item" + std::to_string(i + 1)).c_str());
		}
	}
}

} // namespace ct::contacts
