/*
 * Maps the contact service's type bits, messenger types and relationship types to and from the
 * names vCards use, by scanning small constant tables with case-insensitive comparison. Each table
 * pairs a store value with one written name, and the alias tables hold names that are only read,
 * so lookups try the written table first and the aliases after. The lookups keep no state; only
 * relationLabel builds strings, once on its first call, and hands out pointers into them.
 */
#include "ContactsVcardTypes.h"

#include "contacts_types.h"

#include <strings.h>

namespace ct::contacts {
namespace {

// typeList writes names in the order of this table, so a number with the HOME and CELL bits comes
// out as "HOME,CELL".
const std::vector<VcardTypeName> kNumberTypes = { { CONTACTS_NUMBER_TYPE_HOME, "HOME" },
	{ CONTACTS_NUMBER_TYPE_WORK, "WORK" }, { CONTACTS_NUMBER_TYPE_VOICE, "VOICE" }, { CONTACTS_NUMBER_TYPE_FAX, "FAX" },
	{ CONTACTS_NUMBER_TYPE_MSG, "MSG" }, { CONTACTS_NUMBER_TYPE_CELL, "CELL" }, { CONTACTS_NUMBER_TYPE_PAGER, "PAGER" },
	{ CONTACTS_NUMBER_TYPE_BBS, "BBS" }, { CONTACTS_NUMBER_TYPE_MODEM, "MODEM" }, { CONTACTS_NUMBER_TYPE_CAR, "CAR" },
	{ CONTACTS_NUMBER_TYPE_ISDN, "ISDN" }, { CONTACTS_NUMBER_TYPE_VIDEO, "VIDEO" }, { CONTACTS_NUMBER_TYPE_PCS, "PCS" },
	{ CONTACTS_NUMBER_TYPE_COMPANY_MAIN, "X-COMPANY-MAIN" }, { CONTACTS_NUMBER_TYPE_RADIO, "X-RADIO" },
	{ CONTACTS_NUMBER_TYPE_MAIN, "MAIN" }, { CONTACTS_NUMBER_TYPE_ASSISTANT, "X-ASSISTANT" } };

const std::vector<VcardTypeName> kEmailTypes = { { CONTACTS_EMAIL_TYPE_HOME, "HOME" },
	{ CONTACTS_EMAIL_TYPE_WORK, "WORK" }, { CONTACTS_EMAIL_TYPE_MOBILE, "X-MOBILE" } };

const std::vector<VcardTypeName> kAddressTypes = { { CONTACTS_ADDRESS_TYPE_HOME, "HOME" },
	{ CONTACTS_ADDRESS_TYPE_WORK, "WORK" }, { CONTACTS_ADDRESS_TYPE_DOM, "DOM" }, { CONTACTS_ADDRESS_TYPE_INTL, "INTL" },
	{ CONTACTS_ADDRESS_TYPE_POSTAL, "POSTAL" }, { CONTACTS_ADDRESS_TYPE_PARCEL, "PARCEL" } };

// URL types are values, not bits; HOME and WORK are the ones vCards name.
const std::vector<VcardTypeName> kUrlTypes = { { CONTACTS_URL_TYPE_HOME, "HOME" }, { CONTACTS_URL_TYPE_WORK, "WORK" } };

// Names other writers use for the same bits, read but never written.
// TEXT (takes text messages) and TEXTPHONE (for the deaf) have no bit: MSG
// is a voice-message box. Evolution spells some types its own way.
const std::vector<VcardTypeName> kNumberAliases = { { CONTACTS_NUMBER_TYPE_CELL, "MOBILE" },
	{ CONTACTS_NUMBER_TYPE_CELL, "IPHONE" }, { CONTACTS_NUMBER_TYPE_ASSISTANT, "X-EVOLUTION-ASSISTANT" },
	{ CONTACTS_NUMBER_TYPE_COMPANY_MAIN, "X-EVOLUTION-COMPANY" }, { CONTACTS_NUMBER_TYPE_RADIO, "X-EVOLUTION-RADIO" },
	{ CONTACTS_NUMBER_TYPE_ASSISTANT, "ASSISTANT" } };

// TYPE values that isPlainType accepts. VOICE is also in kNumberTypes; typeBit and isPlainType are
// separate lookups, so for a number typeBit still yields the VOICE bit.
const char* const kPlainTypes[] = { "PREF", "INTERNET", "X400", "OTHER", "X-OTHER", "VOICE", "X-INTERNET" };
// Read only: CELL on an e-mail gives the mobile e-mail type.
const std::vector<VcardTypeName> kEmailAliases = { { CONTACTS_EMAIL_TYPE_MOBILE, "CELL" } };

// An empty property means the type is written only as IMPP, and messengerOfProperty skips such
// rows. Several rows share the xmpp scheme, which messengerOfScheme settles separately.
const std::vector<VcardMessenger> kMessengers = {
	{ CONTACTS_MESSENGER_TYPE_GOOGLE, "X-GOOGLE-TALK", "GoogleTalk", "xmpp" },
	{ CONTACTS_MESSENGER_TYPE_WLM, "X-MSN", "MSN", "msnim" },
	{ CONTACTS_MESSENGER_TYPE_YAHOO, "X-YAHOO", "Yahoo", "ymsgr" },
	{ CONTACTS_MESSENGER_TYPE_FACEBOOK, "", "Facebook", "xmpp" },
	{ CONTACTS_MESSENGER_TYPE_ICQ, "X-ICQ", "ICQ", "icq" },
	{ CONTACTS_MESSENGER_TYPE_AIM, "X-AIM", "AIM", "aim" },
	{ CONTACTS_MESSENGER_TYPE_QQ, "X-QQ", "QQ", "x-apple" },
	{ CONTACTS_MESSENGER_TYPE_JABBER, "X-JABBER", "Jabber", "xmpp" },
	{ CONTACTS_MESSENGER_TYPE_SKYPE, "X-SKYPE", "Skype", "skype" },
	{ CONTACTS_MESSENGER_TYPE_IRC, "", "IRC", "irc" },
};

// Property names of other writers for the same services.
const std::vector<std::pair<const char*, int>> kMessengerAliases = { { "X-SKYPE-USERNAME", CONTACTS_MESSENGER_TYPE_SKYPE },
	{ "X-GTALK", CONTACTS_MESSENGER_TYPE_GOOGLE }, { "X-GOOGLE TALK", CONTACTS_MESSENGER_TYPE_GOOGLE },
	{ "X-MS-MSN", CONTACTS_MESSENGER_TYPE_WLM }, { "X-WLM", CONTACTS_MESSENGER_TYPE_WLM },
	{ "X-XMPP", CONTACTS_MESSENGER_TYPE_JABBER }, { "X-FACEBOOK", CONTACTS_MESSENGER_TYPE_FACEBOOK } };

// A service with no type of its own: the property name, the type to store (custom or other) and
// the label stored with it, which is empty for the other type.
struct OtherMessenger {
	const char* property;
	int type;
	const char* label;
};
const OtherMessenger kOtherMessengers[] = { { "X-GADUGADU", CONTACTS_MESSENGER_TYPE_CUSTOM, "Gadu-Gadu" },
	{ "X-GROUPWISE", CONTACTS_MESSENGER_TYPE_CUSTOM, "GroupWise" }, { "X-MATRIX", CONTACTS_MESSENGER_TYPE_CUSTOM, "Matrix" },
	{ "X-MS-IMADDRESS", CONTACTS_MESSENGER_TYPE_OTHER, "" },
	{ "X-KADDRESSBOOK-X-IMADDRESS", CONTACTS_MESSENGER_TYPE_OTHER, "" } };

// Several property names map to one relationship type; relationOfProperty returns the type of the
// first name that matches.
const std::pair<const char*, int> kRelationProperties[] = { { "X-EVOLUTION-SPOUSE", CONTACTS_RELATIONSHIP_TYPE_SPOUSE },
	{ "X-EVOLUTION-MANAGER", CONTACTS_RELATIONSHIP_TYPE_MANAGER },
	{ "X-EVOLUTION-ASSISTANT", CONTACTS_RELATIONSHIP_TYPE_ASSISTANT },
	{ "X-KADDRESSBOOK-X-SPOUSESNAME", CONTACTS_RELATIONSHIP_TYPE_SPOUSE },
	{ "X-KADDRESSBOOK-X-MANAGERSNAME", CONTACTS_RELATIONSHIP_TYPE_MANAGER },
	{ "X-KADDRESSBOOK-X-ASSISTANTSNAME", CONTACTS_RELATIONSHIP_TYPE_ASSISTANT },
	{ "X-MS-SPOUSE", CONTACTS_RELATIONSHIP_TYPE_SPOUSE }, { "X-MS-MANAGER", CONTACTS_RELATIONSHIP_TYPE_MANAGER },
	{ "X-MS-ASSISTANT", CONTACTS_RELATIONSHIP_TYPE_ASSISTANT }, { "X-MS-CHILD", CONTACTS_RELATIONSHIP_TYPE_CHILD },
	{ "X-SPOUSE", CONTACTS_RELATIONSHIP_TYPE_SPOUSE }, { "X-MANAGER", CONTACTS_RELATIONSHIP_TYPE_MANAGER },
	{ "X-CHILD", CONTACTS_RELATIONSHIP_TYPE_CHILD } };

const char* const kAnniversaryProperties[] = { "ANNIVERSARY", "X-ANNIVERSARY", "X-EVOLUTION-ANNIVERSARY",
	"X-KADDRESSBOOK-X-ANNIVERSARY", "X-MS-ANNIVERSARY" };

// The names placed between the label markers. relationLabel builds "_$!<Name>!$_" from each, and
// relationType matches against them. Other has no row here, so relationLabel gives null for it
// while relationType still reads it.
const std::vector<std::pair<int, const char*>> kRelations = { { CONTACTS_RELATIONSHIP_TYPE_ASSISTANT, "Assistant" },
	{ CONTACTS_RELATIONSHIP_TYPE_BROTHER, "Brother" }, { CONTACTS_RELATIONSHIP_TYPE_CHILD, "Child" },
	{ CONTACTS_RELATIONSHIP_TYPE_DOMESTIC_PARTNER, "DomesticPartner" }, { CONTACTS_RELATIONSHIP_TYPE_FATHER, "Father" },
	{ CONTACTS_RELATIONSHIP_TYPE_FRIEND, "Friend" }, { CONTACTS_RELATIONSHIP_TYPE_MANAGER, "Manager" },
	{ CONTACTS_RELATIONSHIP_TYPE_MOTHER, "Mother" }, { CONTACTS_RELATIONSHIP_TYPE_PARENT, "Parent" },
	{ CONTACTS_RELATIONSHIP_TYPE_PARTNER, "Partner" }, { CONTACTS_RELATIONSHIP_TYPE_REFERRED_BY, "ReferredBy" },
	{ CONTACTS_RELATIONSHIP_TYPE_RELATIVE, "Relative" }, { CONTACTS_RELATIONSHIP_TYPE_SISTER, "Sister" },
	{ CONTACTS_RELATIONSHIP_TYPE_SPOUSE, "Spouse" } };

// The final return runs only for a value outside the four enumerators, and then falls back to the
// URL table.
const std::vector<VcardTypeName>& tableOf(ContactsVcardTypes::Kind kind)
{
	switch (kind) {
	case ContactsVcardTypes::Kind::Number: return kNumberTypes;
	case ContactsVcardTypes::Kind::Email: return kEmailTypes;
	case ContactsVcardTypes::Kind::Address: return kAddressTypes;
	case ContactsVcardTypes::Kind::Url: return kUrlTypes;
	}
	return kUrlTypes;
}

// Only numbers and e-mails have read-only aliases. The other kinds get a shared empty vector, so
// callers can loop over the result without checking it.
const std::vector<VcardTypeName>& aliasesOf(ContactsVcardTypes::Kind kind)
{
	static const std::vector<VcardTypeName> none;
	if (kind == ContactsVcardTypes::Kind::Number)
		return kNumberAliases;
	return kind == ContactsVcardTypes::Kind::Email ? kEmailAliases : none;
}

// Case-insensitive, so "cell", "Cell" and "CELL" all match. Both sides must be NUL-terminated.
bool same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// "_$!<Father>!$_" -> "Father"; other texts unchanged.
std::string bareLabel(const std::string& label)
{
	// The label must be longer than the 8 marker characters, so "_$!<>!$_" on its own is returned
	// unchanged. "_$!<Father>!$_" has 14 characters, and substr(4, 6) gives "Father".
	if (label.size() > 8 && label.compare(0, 4, "_$!<") == 0 && label.compare(label.size() - 4, 4, ">!$_") == 0)
		return label.substr(4, label.size() - 8);
	return label;
}

} // namespace

std::string ContactsVcardTypes::typeList(Kind kind, int type)
{
	std::string out;
	for (const VcardTypeName& t : tableOf(kind)) {
		// URL types are single values, so the type must equal the entry. The other kinds are bit
		// sets, so every entry whose bit is set adds its name; a type of 0 gives "".
		bool has = kind == Kind::Url ? type == t.bit : (type & t.bit) != 0;
		if (has)
			out += (out.empty() ? "" : ",") + std::string(t.name);
	}
	return out;
}

int ContactsVcardTypes::typeBit(Kind kind, const std::string& name)
{
	// The written table is searched before the aliases, so a name in both resolves to the written
	// entry. For a number, "mobile" reaches CELL only through the alias table.
	for (const auto* table : { &tableOf(kind), &aliasesOf(kind) })
		for (const VcardTypeName& t : *table)
			if (same(name, t.name))
				return t.bit;
	return 0;
}

bool ContactsVcardTypes::isPlainType(const std::string& name)
{
	for (const char* plain : kPlainTypes)
		if (same(name, plain))
			return true;
	return false;
}

// Leaves *type and *label untouched when the property is not listed.
bool ContactsVcardTypes::messengerOfOtherProperty(const std::string& property, int* type, std::string* label)
{
	for (const OtherMessenger& m : kOtherMessengers) {
		if (same(property, m.property)) {
			*type = m.type;
			*label = m.label;
			return true;
		}
	}
	return false;
}

int ContactsVcardTypes::relationOfProperty(const std::string& property)
{
	for (const auto& [name, type] : kRelationProperties)
		if (same(property, name))
			return type;
	return -1;
}

bool ContactsVcardTypes::isAnniversaryProperty(const std::string& property)
{
	for (const char* name : kAnniversaryProperties)
		if (same(property, name))
			return true;
	return false;
}

const VcardMessenger* ContactsVcardTypes::messengerOfType(int type)
{
	for (const VcardMessenger& m : kMessengers)
		if (m.type == type)
			return &m;
	return nullptr;
}

const VcardMessenger* ContactsVcardTypes::messengerOfProperty(const std::string& property)
{
	// Rows with an empty property are skipped, so an empty name never matches them. Alias names
	// resolve through messengerOfType to the row of their type.
	for (const VcardMessenger& m : kMessengers)
		if (*m.property && same(property, m.property))
			return &m;
	for (const auto& [name, type] : kMessengerAliases)
		if (same(property, name))
			return messengerOfType(type);
	return nullptr;
}

const VcardMessenger* ContactsVcardTypes::messengerOfService(const std::string& service)
{
	for (const VcardMessenger& m : kMessengers)
		if (same(service, m.service))
			return &m;
	if (same(service, "Google Talk") || same(service, "GTalk") || same(service, "Hangouts"))
		return messengerOfType(CONTACTS_MESSENGER_TYPE_GOOGLE);
	if (same(service, "Windows Live") || same(service, "WLM"))
		return messengerOfType(CONTACTS_MESSENGER_TYPE_WLM);
	return nullptr;
}

const VcardMessenger* ContactsVcardTypes::messengerOfScheme(const std::string& scheme)
{
	// Rows whose scheme is xmpp or x-apple are skipped, since more than one type uses those
	// schemes. After the loop, xmpp resolves to the jabber type, and x-apple finds nothing and
	// gives null.
	for (const VcardMessenger& m : kMessengers)
		if (same(scheme, m.scheme) && strcasecmp(m.scheme, "xmpp") != 0 && strcasecmp(m.scheme, "x-apple") != 0)
			return &m;
	if (same(scheme, "xmpp"))
		return messengerOfType(CONTACTS_MESSENGER_TYPE_JABBER);
	return nullptr;
}

const char* ContactsVcardTypes::relationLabel(int type)
{
	// Built once and never changed afterwards, so the c_str pointers returned below stay valid for
	// the life of the program. labels[i] belongs to kRelations[i].
	static const std::vector<std::string> labels = [] {
		std::vector<std::string> out;
		for (const auto& relation : kRelations)
			out.push_back("_$!<" + std::string(relation.second) + ">!$_");
		return out;
	}();
	for (size_t i = 0; i < kRelations.size(); ++i)
		if (kRelations[i].first == type)
			return labels[i].c_str();
	return nullptr;
}

int ContactsVcardTypes::relationType(const std::string& label)
{
	// The markers are stripped first, so "_$!<Father>!$_" and "father" both give the father type.
	// Spellings with spaces and Other are checked after the table; anything else gives -1.
	std::string bare = bareLabel(label);
	for (const auto& [type, name] : kRelations)
		if (same(bare, name))
			return type;
	if (same(bare, "Other"))
		return CONTACTS_RELATIONSHIP_TYPE_OTHER;
	if (same(bare, "Domestic partner"))
		return CONTACTS_RELATIONSHIP_TYPE_DOMESTIC_PARTNER;
	if (same(bare, "Referred by"))
		return CONTACTS_RELATIONSHIP_TYPE_REFERRED_BY;
	return -1;
}

} // namespace ct::contacts
