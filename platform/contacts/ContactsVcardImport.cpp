/*
 * Imports vCard text into one address book. importFile maps the file and passes its bytes to
 * importText, which counts the cards, checks the address book and then runs __importAll inside
 * conn->write. __importAll takes raw cards from ContactsVcardLexer and turns each one into an
 * entry with ContactsVcardReader. __store then writes the entry's pictures to files, resolves its
 * groups and inserts the contact. Picture paths and group ids build up on the single
 * ContactsVcardImport object for the whole call, so a failed write can unlink every picture file
 * written so far.
 */
#include "ContactsVcardImport.h"

#include "ContactsDebug.h"
#include "ContactsVcardLexer.h"
#include "DataDir.h"
#include "contacts_record.h"
#include "contacts_views.h"

#include <glib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ct::contacts {
namespace {

const char kPictureFolder[] = "images";

// Lower-cases the format name to make the file suffix, with JPEG shortened: "JPEG" gives ".jpg"
// and "PNG" gives ".png".
std::string extensionOf(const char* format)
{
	std::string ext = format;
	for (char& c : ext)
		c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
	return ext == "jpeg" ? ".jpg" : "." + ext;
}

// "card 3 (line 40, Anna)": the FN as written, when it is short and readable.
std::string cardLabel(int index, const VcardRawCard& card, const std::string& name)
{
	std::string label = "card " + std::to_string(index) + " (line " + std::to_string(card.line);
	// A non-empty name always wins. Otherwise the label uses the first FN that is at most 80
	// bytes, has no ENCODING parameter and is valid UTF-8, so raw encoded or binary text never
	// reaches the report.
	std::string fn = name;
	for (const VcardProperty& p : card.properties)
		if (fn.empty() && p.name == "FN" && p.value.size() <= 80 && p.param("ENCODING").empty()
			&& g_utf8_validate(p.value.c_str(), static_cast<gssize>(p.value.size()), nullptr))
			fn = p.value;
	return label + (fn.empty() ? "" : ", " + fn) + ")";
}

// Loops because write may store fewer bytes than asked. EINTR retries, and a write that stores
// nothing counts as -EIO. Returns 0 or a negative errno.
int writeAll(int fd, const std::string& bytes)
{
	for (size_t done = 0; done < bytes.size();) {
		ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
			return n < 0 ? -errno : -EIO;
		done += static_cast<size_t>(n);
	}
	return 0;
}

// Takes a negative errno, as writeAll and makeDirectories return it. Any errno other than no
// space, access denied or read-only file system becomes CONTACTS_ERROR_SYSTEM.
int contactsErrorOfErrno(int err)
{
	return err == -ENOSPC ? CONTACTS_ERROR_FILE_NO_SPACE
		: err == -EACCES || err == -EROFS ? CONTACTS_ERROR_PERMISSION_DENIED
										  : CONTACTS_ERROR_SYSTEM;
}

std::string writeFailure(int err)
{
	switch (err) {
	case CONTACTS_ERROR_FILE_NO_SPACE: return "not enough storage space";
	case CONTACTS_ERROR_DB_LOCKED: return "another program holds the contacts database";
	case CONTACTS_ERROR_PERMISSION_DENIED: return "the contacts database or the picture folder cannot be written";
	default: return "the contacts database refused the write (" + std::to_string(err) + ")";
	}
}

VcardImportReport failedReport(int error, const std::string& text)
{
	VcardImportReport report;
	report.error = error;
	report.errorText = text;
	return report;
}

} // namespace

ContactsVcardImport::ContactsVcardImport(ContactsConnection& conn, int addressBookId)
	: m_conn(conn), m_addressBookId(addressBookId)
{
}

ContactsVcardImport::~ContactsVcardImport() = default;

VcardImportReport ContactsVcardImport::importFile(const std::string& path, int addressBookId)
{
	GError* error = nullptr;
	GMappedFile* file = g_mapped_file_new(path.c_str(), FALSE, &error);
	if (!file) {
		std::string why = error ? error->message : "cannot be read";
		g_clear_error(&error);
		WFAILED("g_mapped_file_new", CONTACTS_ERROR_INVALID_PARAMETER);
		return failedReport(CONTACTS_ERROR_INVALID_PARAMETER, why);
	}
	// The size limit is checked before any parsing, and kMaxFileBytes >> 20 gives the 256 in the
	// message. An empty file may map to null contents, so an empty view is passed instead and
	// importText then finds no vCard.
	size_t size = g_mapped_file_get_length(file);
	VcardImportReport report = size > kMaxFileBytes
		? failedReport(CONTACTS_ERROR_INVALID_PARAMETER,
			"the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB")
		: importText(std::string_view(g_mapped_file_get_contents(file) ? g_mapped_file_get_contents(file) : "", size),
			addressBookId);
	g_mapped_file_unref(file);
	return report;
}

VcardImportReport ContactsVcardImport::importText(std::string_view text, int addressBookId)
{
	WENTER();
	ContactsConnection* conn = ContactsConnection::current();
	if (!conn)
		return failedReport(CONTACTS_ERROR_DB, "the contacts database is not open");
	// Cards are counted up front, outside the write, so an empty file or one over kMaxCards is
	// refused before anything is stored.
	size_t cards = ContactsVcardLexer::countCards(text);
	if (cards == 0)
		return failedReport(CONTACTS_ERROR_INVALID_PARAMETER, "the file holds no vCard");
	if (cards > kMaxCards)
		return failedReport(CONTACTS_ERROR_INVALID_PARAMETER, "the file holds " + std::to_string(cards)
			+ " cards; at most " + std::to_string(kMaxCards) + " are imported at once");
	ContactsVcardImport import(*conn, addressBookId);
	std::string why;
	// The address book is checked before the write begins, so a missing, read-only or SIM book
	// stores nothing.
	if (int err = import.__checkAddressBook(&why); err != CONTACTS_ERROR_NONE)
		return failedReport(err, why);
	VcardImportReport report;
	int err = conn->write([&](WriteContext& ctx) { return import.__importAll(text, ctx, report); });
	// Picture files live outside the database, so they are unlinked here when the write fails. The
	// cards count keeps how many cards were read before the failure.
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("import", err);
		import.__removeSavedPictures();
		VcardImportReport failed = failedReport(err, "nothing was stored: " + writeFailure(err));
		failed.cards = report.cards;
		return failed;
	}
	return report;
}

// Reads the book's mode and name. No row means no such id; a read-only mode or either SIM book
// name refuses the import, with the reason in *why.
int ContactsVcardImport::__checkAddressBook(std::string* why)
{
	CachedStatement st(m_conn.statement("SELECT mode, name FROM address_books WHERE id = ?"));
	if (st->bind(1, m_addressBookId).step() != SQLITE_ROW) {
		*why = "there is no address book " + std::to_string(m_addressBookId);
		return CONTACTS_ERROR_INVALID_PARAMETER;
	}
	std::string name = st->columnText(1);
	if (st->columnInt(0) == CONTACTS_ADDRESS_BOOK_MODE_READONLY) {
		*why = "address book " + std::to_string(m_addressBookId) + " is read-only";
		return CONTACTS_ERROR_PERMISSION_DENIED;
	}
	if (name == CONTACTS_SIM1_ADDRESS_BOOK_NAME || name == CONTACTS_SIM2_ADDRESS_BOOK_NAME) {
		*why = "address book " + std::to_string(m_addressBookId) + " is a SIM card; import into the phone instead";
		return CONTACTS_ERROR_NOT_SUPPORTED;
	}
	return CONTACTS_ERROR_NONE;
}

// report.cards is raised before each card is handled, so card labels count from 1. A refused card
// is only listed, but an error from __store ends the loop and goes back out through conn->write.
int ContactsVcardImport::__importAll(std::string_view text, WriteContext& ctx, VcardImportReport& report)
{
	ContactsWriter writer(m_conn, ctx);
	ContactsVcardLexer lexer(text);
	VcardRawCard card;
	VcardEntry entry;
	while (lexer.next(card)) {
		++report.cards;
		std::string refusal;
		if (!ContactsVcardReader::read(card, entry, &refusal)) {
			report.refused.push_back(cardLabel(report.cards, card, "") + ": " + refusal);
			continue;
		}
		int id = 0;
		int err = __store(entry, writer, ctx, &id);
		if (err != CONTACTS_ERROR_NONE)
			return err;
		report.contactIds.push_back(id);
		// Skipped-field lines use the name the reader found for the card rather than a raw FN.
		for (const std::string& skipped : entry.skipped)
			report.skipped.push_back(cardLabel(report.cards, card, entry.name) + ": " + skipped);
	}
	return CONTACTS_ERROR_NONE;
}

int ContactsVcardImport::__store(VcardEntry& entry, ContactsWriter& writer, WriteContext& ctx, int* id)
{
	// Pictures and logos are written to files first so the image and company records can carry
	// their paths. Groups are resolved to ids, which may insert new groups through the same writer
	// before the contact itself.
	contacts_record_h contact = entry.contact.get();
	contacts_record_set_int(contact, _contacts_contact.address_book_id, m_addressBookId);
	std::string path;
	for (const VcardPicture& picture : entry.pictures) {
		if (int err = __savePicture(picture, &path); err != CONTACTS_ERROR_NONE)
			return err;
		contacts_record_h image = nullptr;
		contacts_record_create(_contacts_image._uri, &image);
		contacts_record_set_str(image, _contacts_image.path, path.c_str());
		contacts_record_add_child_record(contact, _contacts_contact.image, image);
	}
	for (const auto& [company, logo] : entry.logos) {
		if (int err = __savePicture(logo, &path); err != CONTACTS_ERROR_NONE)
			return err;
		contacts_record_set_str(company, _contacts_company.logo, path.c_str());
	}
	for (const std::string& group : entry.groups) {
		int groupId = 0;
		if (int err = __groupId(group, writer, &groupId); err != CONTACTS_ERROR_NONE)
			return err;
		contacts_record_h relation = nullptr;
		contacts_record_create(_contacts_group_relation._uri, &relation);
		contacts_record_set_int(relation, _contacts_group_relation.group_id, groupId);
		contacts_record_add_child_record(contact, _contacts_contact.group_relation, relation);
	}
	// The record goes right after this card; what the commit would write
	// back into it (its new ids) must not outlive it.
	size_t hooks = ctx.onCommit.size();
	int err = writer.insert(*contact, id);
	// Only hooks added by this insert are dropped. Hooks added earlier stay, such as those from
	// __groupId inserting a new group above, which is why those group records are kept in
	// m_newGroups.
	ctx.onCommit.erase(ctx.onCommit.begin() + static_cast<std::ptrdiff_t>(hooks), ctx.onCommit.end());
	return err;
}

int ContactsVcardImport::__savePicture(const VcardPicture& picture, std::string* path)
{
	// The folder is created when missing on every call, and a negative errno from it maps to a
	// contacts error.
	std::string folder = platform::dataPath(kPictureFolder);
	if (int err = platform::makeDirectories(folder); err < 0) {
		WFAILED("makeDirectories", err);
		return contactsErrorOfErrno(err);
	}
	*path = folder + "/vcard_XXXXXX" + extensionOf(picture.format);
	// g_mkstemp_full replaces the XXXXXX in *path in place, giving a unique file such as vcard_
	// plus six characters plus .jpg, created with mode 0644.
	int fd = g_mkstemp_full(path->data(), O_WRONLY | O_CLOEXEC, 0644);
	if (fd < 0) {
		int err = -errno;
		WFAILED("g_mkstemp", err);
		return contactsErrorOfErrno(err);
	}
	// The path is recorded before writing, so even a partly written file is unlinked if the import
	// fails.
	m_savedPictures.push_back(*path);
	int err = writeAll(fd, picture.bytes);
	// A close failure counts only when the write itself succeeded, so the first error is the one
	// reported.
	if (close(fd) != 0 && err == 0)
		err = -errno;
	if (err < 0) {
		WFAILED("write", err);
		return contactsErrorOfErrno(err);
	}
	return CONTACTS_ERROR_NONE;
}

int ContactsVcardImport::__groupId(const std::string& name, ContactsWriter& writer, int* id)
{
	// Each name is resolved once per import: first from the cache, then from the group of that
	// name in this book with the lowest id, then by creating a new group. The id is cached only on
	// success.
	if (auto known = m_groupIds.find(name); known != m_groupIds.end()) {
		*id = known->second;
		return CONTACTS_ERROR_NONE;
	}
	{
		CachedStatement st(m_conn.statement("SELECT id FROM groups WHERE address_book_id = ? AND name = ? ORDER BY id LIMIT 1"));
		if (st->bind(1, m_addressBookId).bind(2, name).step() == SQLITE_ROW) {
			*id = m_groupIds[name] = st->columnInt(0);
			return CONTACTS_ERROR_NONE;
		}
	}
	contacts_record_h group = nullptr;
	contacts_record_create(_contacts_group._uri, &group);
	m_newGroups.emplace_back(group);
	contacts_record_set_int(group, _contacts_group.address_book_id, m_addressBookId);
	contacts_record_set_str(group, _contacts_group.name, name.c_str());
	int err = writer.insert(*group, id);
	if (err == CONTACTS_ERROR_NONE)
		m_groupIds[name] = *id;
	return err;
}

void ContactsVcardImport::__removeSavedPictures()
{
	// unlink failures are ignored. The list is emptied, so a second call does nothing.
	for (const std::string& path : m_savedPictures)
		unlink(path.c_str());
	m_savedPictures.clear();
}

} // namespace ct::contacts
