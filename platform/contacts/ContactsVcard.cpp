/*
 * Builds vCard 3.0 text for a person or for the user's own profile. make() takes one or more
 * contact records and appends lines to a Card through the add* helpers in a fixed order. Each line
 * is folded at 75 octets, and custom labels use shared itemN groups. The card-wide item counter
 * and the set of used kept values live in Card, so numbering and reuse hold across every source
 * record. The C entry points read the person's contacts and pick one preferred number and e-mail.
 * They then hand back the text as a malloc'd copy.
 */
#include "ContactsVcard.h"

#include "ContactsConnection.h"
#include "ContactsDebug.h"
#include "ContactsPersons.h"
#include "ContactsReader.h"
#include "ContactsVcardTypes.h"
#include "contacts_service.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>

namespace ct::contacts {
namespace {

using V = ContactsVcard;
using Kind = ContactsVcardTypes::Kind;

// The text of one card being written; `items` numbers the property groups
// ("item1.") that tie a custom label to its line.
struct Card {
	std::string text;
	// Counts up across the whole card, so every itemN group number is unique even when several
	// sources and helpers add groups.
	int items = 0;
	std::set<const contacts_record_s*> used; // kept values written
};

const std::vector<contacts_record_s*>& childrenOf(const contacts_record_s& r, const char* prop)
{
	// A shared empty list lets callers loop without checking for a missing child list.
	static const std::vector<contacts_record_s*> none;
	const auto* list = r.children(prop);
	return list ? *list : none;
}

bool hasText(const char* s) { return s && *s; }

std::string text(const char* s) { return s ? s : ""; }

void addLine(Card& card, const std::string& line)
{
	// Folding happens per line before the CRLF is added, so continuation lines never split the
	// line break.
	card.text += V::fold(line);
	card.text += "\r\n";
}

// NAME;params:value, or itemN.NAME;params:value plus itemN.X-ABLabel:label
// when the field carries a custom label.
void addLabelled(Card& card, const std::string& nameAndParams, const std::string& value, const char* label)
{
	if (!hasText(label)) {
		addLine(card, nameAndParams + ":" + value);
		return;
	}
	// Example: the third labelled field gets "item3.TEL..." and "item3.X-ABLabel:..." so readers
	// pair the label with its line.
	std::string group = "item" + std::to_string(++card.items) + ".";
	addLine(card, group + nameAndParams + ":" + value);
	addLine(card, group + "X-ABLabel:" + V::escape(label));
}

std::string typeParams(const std::string& types, bool pref)
{
	std::string all = types;
	// Example: types "HOME" with pref gives ";TYPE=HOME,PREF"; no types with pref gives
	// ";TYPE=PREF"; neither gives an empty string and no parameter.
	if (pref)
		all += (all.empty() ? "" : ",") + std::string("PREF");
	return all.empty() ? "" : ";TYPE=" + all;
}

const char* customLabel(const contacts_record_s& r, bool isCustom)
{
	return isCustom && hasText(r.getStr("label")) ? r.getStr("label") : nullptr;
}

std::string readPicture(const char* path)
{
	std::ifstream in(path, std::ios::binary | std::ios::ate);
	if (!in)
		return {};
	std::streamoff size = in.tellg();
	// Empty files and files above kMaxPictureBytes are left out with a warning rather than
	// bloating or failing the card.
	if (size <= 0 || static_cast<size_t>(size) > V::kMaxPictureBytes) {
		WWARNING("picture %s left out of the vCard: %lld bytes", path, static_cast<long long>(size));
		return {};
	}
	std::string bytes(static_cast<size_t>(size), '\0');
	in.seekg(0);
	in.read(bytes.data(), size);
	// A short read yields an empty string, which addPicture then skips.
	return in ? bytes : std::string();
}

void addPicture(Card& card, const char* property, const char* path)
{
	if (!hasText(path))
		return;
	std::string bytes = readPicture(path);
	// The format is taken from the file's leading bytes, not its name; unknown formats are
	// skipped.
	const char* type = V::pictureType(bytes);
	if (!type) {
		if (!bytes.empty())
			WWARNING("picture %s left out of the vCard: not a known picture format", path);
		return;
	}
	gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
	// The base64 text goes on one logical line; addLine folds it.
	addLine(card, std::string(property) + ";ENCODING=b;TYPE=" + type + ":" + encoded);
	g_free(encoded);
}

// The value kept from an imported card for `property` while the contact's
// fields still give `now`; each kept value is used once.
const contacts_record_s* originalOf(const contacts_record_s& source, const char* property, const std::string& now,
	std::set<const contacts_record_s*>& used)
{
	for (const contacts_record_s* c : childrenOf(source, "vcard_property")) {
		// A kept original matches only if its stored_as equals what the fields give now. The
		// original text comes back only while the field is unchanged since import. The used set
		// stops one kept value from serving two lines.
		if (c->getInt("type") == CONTACTS_VCARD_PROPERTY_TYPE_ORIGINAL && text(c->getStr("name")) == property
			&& text(c->getStr("stored_as")) == now && used.insert(c).second)
			return c;
	}
	return nullptr;
}

// FN and N from the first contact with a name: FN as its card wrote it while
// the name reads the same, else the display name.
void addName(Card& card, const std::vector<const contacts_record_s*>& sources, const std::string& displayName)
{
	// Only the first name record of the first source that has one is written; the rest are
	// ignored.
	for (const contacts_record_s* s : sources) {
		for (const contacts_record_s* n : childrenOf(*s, "name")) {
			std::string value = V::nameValue(n);
			const contacts_record_s* fn = originalOf(*s, "FN", value, card.used);
			addLine(card, fn ? "FN" + text(fn->getStr("parameters")) + ":" + text(fn->getStr("value"))
							 : "FN:" + V::escape(displayName.c_str()));
			addLine(card, "N:" + value);
			for (const auto& [prop, line] : { std::pair{ "phonetic_first", "X-PHONETIC-FIRST-NAME:" },
					 { "phonetic_middle", "X-PHONETIC-MIDDLE-NAME:" }, { "phonetic_last", "X-PHONETIC-LAST-NAME:" } })
				if (hasText(n->getStr(prop)))
					addLine(card, line + V::escape(n->getStr(prop)));
			return;
		}
	}
	// Without any name the card still carries the FN and N lines, N with five empty parts.
	addLine(card, "FN:" + V::escape(displayName.c_str()));
	addLine(card, "N:;;;;");
}

void addNumbers(Card& card, const contacts_record_s& s)
{
	for (const contacts_record_s* c : childrenOf(s, "number")) {
		if (!hasText(c->getStr("number")))
			continue;
		int type = c->getInt("type");
		addLabelled(card,
			"TEL" + typeParams(ContactsVcardTypes::typeList(Kind::Number, type), c->getInt("is_default")),
			V::escape(c->getStr("number")), customLabel(*c, type & CONTACTS_NUMBER_TYPE_CUSTOM));
	}
}

void addEmails(Card& card, const contacts_record_s& s)
{
	for (const contacts_record_s* c : childrenOf(s, "email")) {
		if (!hasText(c->getStr("email")))
			continue;
		int type = c->getInt("type");
		std::string types = ContactsVcardTypes::typeList(Kind::Email, type);
		// INTERNET always leads the type list; example: a home e-mail marked default gives
		// ";TYPE=INTERNET,HOME,PREF".
		addLabelled(card, "EMAIL" + typeParams("INTERNET" + (types.empty() ? "" : "," + types), c->getInt("is_default")),
			V::escape(c->getStr("email")), customLabel(*c, type & CONTACTS_EMAIL_TYPE_CUSTOM));
	}
}

void addAddresses(Card& card, const contacts_record_s& s)
{
	for (const contacts_record_s* c : childrenOf(s, "address")) {
		std::string value;
		// The seven ADR parts are joined by ';' with none before the first, giving six separators.
		for (const char* part : { "postbox", "extended", "street", "locality", "region", "postal_code", "country" })
			value += (value.empty() && strcmp(part, "postbox") == 0 ? "" : ";") + V::escape(c->getStr(part));
		// An address whose parts are all empty is ";;;;;;" and is skipped.
		if (value.find_first_not_of(';') == std::string::npos)
			continue;
		int type = c->getInt("type");
		addLabelled(card,
			"ADR" + typeParams(ContactsVcardTypes::typeList(Kind::Address, type), c->getInt("is_default")), value,
			customLabel(*c, type & CONTACTS_ADDRESS_TYPE_CUSTOM));
	}
}

void addUrls(Card& card, const contacts_record_s& s)
{
	for (const contacts_record_s* c : childrenOf(s, "url")) {
		if (!hasText(c->getStr("url")))
			continue;
		int type = c->getInt("type");
		addLabelled(card, "URL" + typeParams(ContactsVcardTypes::typeList(Kind::Url, type), false),
			V::escape(c->getStr("url")), customLabel(*c, type == CONTACTS_URL_TYPE_CUSTOM));
	}
}

void addMessengers(Card& card, const contacts_record_s& s)
{
	for (const contacts_record_s* c : childrenOf(s, "messenger")) {
		if (!hasText(c->getStr("im_id")))
			continue;
		int type = c->getInt("type");
		const VcardMessenger* m = ContactsVcardTypes::messengerOfType(type);
		// A messenger with its own vCard property is written on that property alone, without IMPP
		// parameters.
		if (m && *m->property) {
			addLine(card, std::string(m->property) + ":" + V::escape(c->getStr("im_id")));
			continue;
		}
		// Messengers without a known entry fall back to the custom label as the service and the
		// "x-apple" scheme.
		const char* service = m ? m->service : customLabel(*c, type == CONTACTS_MESSENGER_TYPE_CUSTOM);
		std::string params = service ? ";X-SERVICE-TYPE=" + V::paramValue(service) : "";
		addLine(card, "IMPP" + params + ":" + (m ? m->scheme : "x-apple") + ":" + V::escape(c->getStr("im_id")));
	}
}

void addRelationships(Card& card, const contacts_record_s& s)
{
	for (const contacts_record_s* c : childrenOf(s, "relationship")) {
		if (!hasText(c->getStr("name")))
			continue;
		int type = c->getInt("type");
		const char* label = ContactsVcardTypes::relationLabel(type);
		// Relation types without a known label use the custom label, else the generic other label,
		// so every line carries an X-ABLabel.
		if (!label)
			label = type == CONTACTS_RELATIONSHIP_TYPE_CUSTOM && hasText(c->getStr("label"))
				? c->getStr("label")
				: ContactsVcardTypes::otherLabel();
		addLabelled(card, "X-ABRELATEDNAMES", V::escape(c->getStr("name")), label);
	}
}

// YYYY-MM-DD; a date without a year as --MMDD, the truncated ISO 8601 date
// that vCard 4.0 names for it and that readers of 3.0 cards take as no year.
std::string eventDate(int date)
{
	char buf[32];
	// The date is packed as YYYYMMDD in an int. Example: 19900315 gives "1990-03-15" and 315 (year
	// 0) gives "--0315".
	if (date / 10000 == 0)
		snprintf(buf, sizeof buf, "--%02d%02d", date / 100 % 100, date % 100);
	else
		snprintf(buf, sizeof buf, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
	return buf;
}

const char* eventLabel(const contacts_record_s& event)
{
	bool custom = event.getInt("type") == CONTACTS_EVENT_TYPE_CUSTOM && hasText(event.getStr("label"));
	return custom ? event.getStr("label") : ContactsVcardTypes::otherLabel();
}

void addEvents(Card& card, const contacts_record_s& s)
{
	for (const contacts_record_s* c : childrenOf(s, "event")) {
		int date = c->getInt("date");
		// Zero or negative dates mean no date and write nothing.
		if (date <= 0)
			continue;
		std::string params;
		if (c->getInt("calendar_type") == CONTACTS_EVENT_CALENDAR_TYPE_LUNAR)
			params += ";X-CALSCALE=LUNAR";
		if (c->getInt("is_leap_month"))
			params += ";X-LEAP-MONTH=TRUE";
		std::string value = eventDate(date);
		int type = c->getInt("type");
		// Birthdays and anniversaries have their own properties; every other event type becomes a
		// labelled X-ABDATE.
		if (type == CONTACTS_EVENT_TYPE_BIRTH)
			addLine(card, "BDAY" + params + ":" + value);
		else if (type == CONTACTS_EVENT_TYPE_ANNIVERSARY)
			addLine(card, "X-ANNIVERSARY" + params + ":" + value);
		else
			addLabelled(card, "X-ABDATE" + params, value, eventLabel(*c));
	}
}

void addCompanies(Card& card, const contacts_record_s& s)
{
	const auto& companies = childrenOf(s, "company");
	for (const contacts_record_s* c : companies) {
		// Several companies: each one's lines share a group so they stay together.
		std::string group = companies.size() > 1 ? "item" + std::to_string(++card.items) + "." : "";
		if (hasText(c->getStr("name")) || hasText(c->getStr("department"))) {
			std::string value = V::organizationValue(*c);
			const contacts_record_s* org = originalOf(s, "ORG", value, card.used);
			// A kept ORG replaces the built value only while name and department still give the
			// same text.
			addLine(card, group + "ORG:" + (org ? text(org->getStr("value")) : value));
		}
		for (const auto& [prop, name] : { std::pair{ "job_title", "TITLE" }, { "role", "ROLE" },
				 { "assistant_name", "X-ASSISTANT" }, { "phonetic_name", "X-PHONETIC-ORG" },
				 { "location", "X-COMPANY-LOCATION" }, { "description", "X-COMPANY-DESCRIPTION" } })
			if (hasText(c->getStr(prop)))
				addLine(card, group + name + ":" + V::escape(c->getStr(prop)));
		// The group prefix is also applied to LOGO, so a company's logo stays with its ORG and
		// TITLE lines.
		addPicture(card, (group + "LOGO").c_str(), c->getStr("logo"));
	}
}

void addPictures(Card& card, const contacts_record_s& s)
{
	std::vector<const contacts_record_s*> images(childrenOf(s, "image").begin(), childrenOf(s, "image").end());
	// The default picture first, then the picture order.
	std::stable_sort(images.begin(), images.end(), [](const contacts_record_s* a, const contacts_record_s* b) {
		if (a->getInt("is_default") != b->getInt("is_default"))
			return a->getInt("is_default") > b->getInt("is_default");
		return a->getInt("order") < b->getInt("order");
	});
	for (const contacts_record_s* c : images)
		addPicture(card, "PHOTO", c->getStr("path"));
}

// Social-network profiles: the service as TYPE (what address books show),
// the rest of the launch data in extension parameters.
void addSocialProfiles(Card& card, const contacts_record_s& s)
{
	// Each listed field becomes a parameter only when it has text. Values go through paramValue so
	// separators inside them cannot break the line.
	static const std::pair<const char*, const char*> params[] = { { "label", "TYPE" }, { "uid", "X-USER" },
		{ "text", "X-TEXT" }, { "app_id", "X-APP-ID" }, { "service_operation", "X-OPERATION" }, { "mime", "X-MIME" },
		{ "category", "X-CATEGORY" }, { "extra_data", "X-EXTRA" } };
	for (const contacts_record_s* c : childrenOf(s, "profile")) {
		std::string line = "X-SOCIALPROFILE";
		if (c->getInt("type"))
			line += ";X-PROFILE-TYPE=" + std::to_string(c->getInt("type"));
		for (const auto& [prop, param] : params)
			if (hasText(c->getStr(prop)))
				line += std::string(";") + param + "=" + V::paramValue(c->getStr(prop));
		addLine(card, line + ":" + V::escape(c->getStr("uri")));
	}
}

void addSimpleLines(Card& card, const contacts_record_s& s)
{
	for (const contacts_record_s* c : childrenOf(s, "nickname"))
		if (hasText(c->getStr("name")))
			addLine(card, "NICKNAME:" + V::escape(c->getStr("name")));
	for (const contacts_record_s* c : childrenOf(s, "note"))
		if (hasText(c->getStr("note")))
			addLine(card, "NOTE:" + V::escape(c->getStr("note")));
	// The status line is written only for views that have a status property, so sources of other
	// views skip it.
	if (s.view->findByName("status") && hasText(s.getStr("status")))
		addLine(card, "X-STATUS:" + V::escape(s.getStr("status")));
}

// Properties kept from imported cards, their groups numbered after the card's own.
void addKeptProperties(Card& card, const contacts_record_s& s)
{
	std::map<std::string, std::string> groups;
	for (const contacts_record_s* c : childrenOf(s, "vcard_property")) {
		if (c->getInt("type") != CONTACTS_VCARD_PROPERTY_TYPE_KEPT || !hasText(c->getStr("name")))
			continue;
		std::string group;
		if (hasText(c->getStr("group_name"))) {
			// Lines that shared a group in the imported card share one new itemN here. The map is
			// per source, so equal group names in two sources get different numbers.
			std::string& renamed = groups[c->getStr("group_name")];
			if (renamed.empty())
				renamed = "item" + std::to_string(++card.items) + ".";
			group = renamed;
		}
		// Name, parameters and value are written as stored, without escaping.
		addLine(card, group + c->getStr("name") + text(c->getStr("parameters")) + ":" + text(c->getStr("value")));
	}
}

void addCategories(Card& card, const std::vector<const contacts_record_s*>& sources)
{
	std::string value;
	std::set<std::string> seen;
	for (const contacts_record_s* s : sources)
		for (const contacts_record_s* c : childrenOf(*s, "group_relation"))
			if (hasText(c->getStr("name")) && seen.insert(c->getStr("name")).second)
				value += (value.empty() ? "" : ",") + V::escape(c->getStr("name"));
	if (!value.empty())
		addLine(card, "CATEGORIES:" + value);
}

void addUid(Card& card, const std::vector<const contacts_record_s*>& sources)
{
	// Only the first source's uid is used.
	if (!sources.empty() && sources.front()->view->findByName("uid") && hasText(sources.front()->getStr("uid")))
		addLine(card, "UID:" + V::escape(sources.front()->getStr("uid")));
}

} // namespace

std::string ContactsVcard::escape(const char* text)
{
	std::string out;
	appendEscaped(out, text);
	return out;
}

void ContactsVcard::appendEscaped(std::string& out, const char* text)
{
	// A null text appends nothing.
	for (const char* c = text ? text : ""; *c; ++c) {
		switch (*c) {
		case '\\': out += "\\\\"; break;
		case ',': out += "\\,"; break;
		case ';': out += "\\;"; break;
		case '\n': out += "\\n"; break;
		// Carriage returns are dropped so a CRLF in the text becomes a single "\n".
		case '\r': break;
		default: out += *c;
		}
	}
}

std::string ContactsVcard::nameValue(const contacts_record_s* n)
{
	if (!n)
		return ";;;;";
	// N parts in vCard order: last;first;addition;prefix;suffix, each escaped so a ';' inside a
	// part stays in it.
	return escape(n->getStr("last")) + ";" + escape(n->getStr("first")) + ";" + escape(n->getStr("addition")) + ";"
		+ escape(n->getStr("prefix")) + ";" + escape(n->getStr("suffix"));
}

std::string ContactsVcard::organizationValue(const contacts_record_s& company)
{
	const char* department = company.getStr("department");
	// The department is added as a second ORG part only when it has text, so a company name alone
	// gives no trailing ';'.
	return escape(company.getStr("name")) + (hasText(department) ? ";" + escape(department) : "");
}

std::string ContactsVcard::paramValue(const char* value)
{
	std::string out = text(value);
	// Quotes and line breaks cannot be escaped in a parameter, so they are removed. Example: a,b
	// becomes "a,b" in quotes because of the comma.
	out.erase(std::remove(out.begin(), out.end(), '"'), out.end());
	out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }), out.end());
	return out.find_first_of(";:,") == std::string::npos ? out : "\"" + out + "\"";
}

std::string ContactsVcard::fold(const std::string& line)
{
	const size_t kMax = 75;
	std::string out;
	out.reserve(line.size() + line.size() / 25);
	size_t pos = 0;
	// The first line may hold 75 octets. Each continuation holds 74 after its leading space, so no
	// folded line exceeds 75.
	size_t room = kMax;
	while (line.size() - pos > room) {
		size_t cut = pos + room;
		// Steps back over UTF-8 continuation bytes so a multibyte character is never split across
		// lines.
		while (cut > pos && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
			--cut;
		out.append(line, pos, cut - pos);
		out += "\r\n ";
		pos = cut;
		room = kMax - 1;
	}
	out.append(line, pos, std::string::npos);
	return out;
}

const char* ContactsVcard::pictureType(const std::string& b)
{
	// True when the bytes at offset `at` equal `magic`; too short a buffer never matches.
	auto starts = [&](const char* magic, size_t at = 0) {
		size_t n = strlen(magic);
		return b.size() >= at + n && b.compare(at, n, magic) == 0;
	};
	if (starts("\xFF\xD8\xFF"))
		return "JPEG";
	if (starts("\x89PNG\r\n\x1A\n"))
		return "PNG";
	if (starts("GIF87a") || starts("GIF89a"))
		return "GIF";
	// A BMP must also be longer than 26 bytes to count as one.
	if (starts("BM") && b.size() > 26)
		return "BMP";
	// The RIFF container must carry the WEBP tag at offset 8.
	if (starts("RIFF") && starts("WEBP", 8))
		return "WEBP";
	return nullptr;
}

std::string ContactsVcard::make(const std::vector<const contacts_record_s*>& sources, const std::string& displayName)
{
	Card card;
	addLine(card, "BEGIN:VCARD");
	addLine(card, "VERSION:3.0");
	// The name comes first and from the first source that has one; callers put the contact that
	// names the person first.
	addName(card, sources, displayName);
	for (const contacts_record_s* s : sources) {
		addSimpleLines(card, *s);
		addNumbers(card, *s);
		addEmails(card, *s);
		addAddresses(card, *s);
		addCompanies(card, *s);
		addUrls(card, *s);
		addMessengers(card, *s);
		addRelationships(card, *s);
		addEvents(card, *s);
		addSocialProfiles(card, *s);
	}
	addCategories(card, sources);
	addUid(card, sources);
	for (const contacts_record_s* s : sources)
		addKeptProperties(card, *s);
	// Pictures are written after every other property, each source's in turn.
	for (const contacts_record_s* s : sources)
		addPictures(card, *s);
	addLine(card, "END:VCARD");
	return std::move(card.text);
}

} // namespace ct::contacts

using namespace ct::contacts;

namespace {

int giveStream(const std::string& text, char** stream)
{
	*stream = strdup(text.c_str());
	return *stream ? CONTACTS_ERROR_NONE : CONTACTS_ERROR_OUT_OF_MEMORY;
}

// The person's contacts, whole, from one state of the file. A person of one
// contact names it: one statement reads it whole.
int readContactsOfPerson(ContactsConnection& conn, const contacts_record_s& person,
	std::vector<std::unique_ptr<contacts_record_s>>& out)
{
	ContactsReader reader(conn);
	const ViewInfo* contactView = ContactsSchema::view("contacts.view.contact");
	int personId = person.getInt("id");
	// Fast path for a person of one contact. The contact read is kept only if it still belongs to
	// this person; otherwise it is dropped and the full read below runs.
	if (person.getInt("link_count") == 1) {
		contacts_record_s* r = nullptr;
		if (reader.readRecord(*contactView, person.getInt("display_contact_id"), &r) == CONTACTS_ERROR_NONE) {
			out.emplace_back(r);
			if (r->getInt("person_id") == personId)
				return CONTACTS_ERROR_NONE;
			out.clear();
		}
	}
	// The id list and every record are read under one snapshot, so writes in between cannot mix
	// two states of the file.
	ct::db::ReadSnapshot snapshot(conn.database());
	for (int id : reader.contactIdsOfPerson(personId)) {
		contacts_record_s* r = nullptr;
		int err = reader.readRecord(*contactView, id, &r);
		if (err != CONTACTS_ERROR_NONE)
			return err;
		out.emplace_back(r);
	}
	return CONTACTS_ERROR_NONE;
}

// One preferred number and e-mail: the person's defaults, not each
// contact's. The person's default is its first one marked default, else its
// first one (contacts_person_get_default_property), found in what was read.
void markPersonDefaults(std::vector<std::unique_ptr<contacts_record_s>>& contacts)
{
	for (const char* prop : { "number", "email" }) {
		contacts_record_s* chosen = nullptr;
		for (const auto& c : contacts) {
			for (contacts_record_s* child : *c->children(prop)) {
				// A default beats a non-default; among equals the lower id wins. Example: numbers
				// 5 (plain) and 9 (default) in one contact and 3 (default) in another give 3.
				bool better = !chosen || (child->getInt("is_default") && !chosen->getInt("is_default"))
					|| (child->getInt("is_default") == chosen->getInt("is_default")
						&& child->getInt64("id") < chosen->getInt64("id"));
				if (better)
					chosen = child;
			}
		}
		// Every number or e-mail is rewritten so exactly the chosen one is marked default, giving
		// one PREF line per kind.
		for (const auto& c : contacts)
			for (contacts_record_s* child : *c->children(prop))
				child->setInt("is_default", child == chosen ? 1 : 0);
	}
}

int nameOrder()
{
	ContactsConnection* conn = ContactsConnection::current();
	// Without a connection, first-last order is used.
	return conn ? conn->nameDisplayOrder() : CONTACTS_NAME_DISPLAY_ORDER_FIRSTLAST;
}

} // namespace

extern "C" {

int contacts_vcard_make_from_my_profile(contacts_record_h my_profile, char** vcard_stream)
{
	WPRET_VM(!vcard_stream, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : stream");
	*vcard_stream = nullptr;
	WPRET_VM(!my_profile || my_profile->view->number != kMyProfileView, CONTACTS_ERROR_INVALID_PARAMETER,
		"Invalid param : my_profile");
	DisplayName name = ContactsPersons::displayNameOf(*my_profile, nameOrder());
	return giveStream(ContactsVcard::make({ my_profile }, name.text), vcard_stream);
}

int contacts_vcard_make_from_person(contacts_record_h person, char** vcard_stream)
{
	WPRET_VM(!vcard_stream, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : stream");
	*vcard_stream = nullptr;
	WPRET_VM(!person || person->view->number != kPersonView, CONTACTS_ERROR_INVALID_PARAMETER,
		"Invalid param : person");
	ContactsConnection* conn = ContactsConnection::current();
	WPRET_VM(!conn, CONTACTS_ERROR_DB, "not connected");
	std::vector<std::unique_ptr<contacts_record_s>> contacts;
	int err = readContactsOfPerson(*conn, *person, contacts);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	// A person whose contacts are all gone yields no data rather than an empty card.
	if (contacts.empty())
		return CONTACTS_ERROR_NO_DATA;
	markPersonDefaults(contacts);
	// The name contact first, so that N comes from it.
	int nameContact = person->getInt("display_contact_id");
	std::vector<const contacts_record_s*> sources;
	for (const auto& c : contacts)
		if (c->getInt("id") == nameContact)
			sources.push_back(c.get());
	for (const auto& c : contacts)
		if (c->getInt("id") != nameContact)
			sources.push_back(c.get());
	const char* displayName = person->getStr("display_name");
	// A person without a display name gets an empty FN fallback rather than a null.
	return giveStream(ContactsVcard::make(sources, displayName ? displayName : ""), vcard_stream);
}

} // extern "C"
