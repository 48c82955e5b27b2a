/*
 * Text and file helpers of the contacts common library. They turn phone numbers into dialable text
 * for phone or SIM storage, convert between plain UTF-8 and Elementary entry markup, and cut text
 * into a prefix or into pieces on UTF-8 character boundaries. They also copy an image into the
 * app's data folder, delete files, reply to app-control requests and fill "%s" or "%d" into
 * translated strings. Writes into caller buffers go through copyWholeCharacters, so a non-empty
 * buffer always ends with a NUL and never with half a character. Failures come back as 0 or a
 * negative errno, or as an app_control error code.
 */
#include "CtCommonTextUtil.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "DataDir.h"

#include <Elementary.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kImageFolder = "images";

// Writes `text` into the buffer, cut before the first character that does
// not fit. Returns the bytes written.
int copyWholeCharacters(const std::string& text, char* out, int outSize)
{
	if (!out || outSize <= 0)
		return 0;
	size_t len = text.size();
	// When the text is too long, the cut steps back over UTF-8 continuation bytes; with outSize 4
	// and "ab" followed by a two-byte "é", len 3 lands on a continuation byte, moves back to 2,
	// and "ab" is written.
	if (len > static_cast<size_t>(outSize - 1)) {
		len = outSize - 1;
		while (len > 0 && (static_cast<unsigned char>(text[len]) & 0xC0) == 0x80)
			--len;
	}
	memcpy(out, text.data(), len);
	out[len] = '\0';
	return static_cast<int>(len);
}

enum class NumberTarget { Phone, Sim };

// The dialable form of one character, or 0 when it is dropped.
char dialableChar(gunichar c, NumberTarget target, bool isFirst)
{
	// g_unichar_digit_value also maps non-ASCII decimal digits, so digits from other scripts
	// become ASCII '0'..'9'.
	int digit = g_unichar_digit_value(c);
	if (digit >= 0)
		return static_cast<char>('0' + digit);
	switch (c) {
	case '*':
	case '#':
		return static_cast<char>(c);
	case '+':
		// For SIM, '+' is kept only while nothing has been kept yet; because dropped characters do
		// not count, " +12" still keeps its '+'.
		return (target == NumberTarget::Phone || isFirst) ? '+' : 0;
	case ',':
	case 'p':
	case 'P':
		return target == NumberTarget::Sim ? ',' : static_cast<char>(c);
	case ';':
	case 'w':
	case 'W':
		return target == NumberTarget::Sim ? ';' : static_cast<char>(c);
	default:
		return 0;
	}
}

int cleanNumber(const char* number, char* out, int outSize, NumberTarget target)
{
	if (!out || outSize <= 0)
		return 0;
	out[0] = '\0';
	if (!number)
		return 0;
	std::string cleaned;
	const char* end = nullptr;
	// end marks the first invalid byte, so the loop reads only the valid UTF-8 prefix of the
	// number.
	g_utf8_validate(number, -1, &end); // only the valid prefix is read
	for (const char* p = number; p < end; p = g_utf8_next_char(p)) {
		char c = dialableChar(g_utf8_get_char(p), target, cleaned.empty());
		if (c)
			cleaned += c;
	}
	return copyWholeCharacters(cleaned, out, outSize);
}

std::string extensionOf(const char* path)
{
	const char* base = strrchr(path, '/');
	const char* dot = strrchr(base ? base : path, '.');
	// The extension is taken from the last dot of the base name; one longer than 10 bytes with its
	// dot is dropped, so "/a/b.jpg" gives ".jpg".
	if (!dot || strchr(dot, '/') || strlen(dot) > 10)
		return std::string();
	return dot;
}

// Copies everything from one descriptor to the other. Returns 0 or -errno.
int copyFileContent(int from, int to)
{
	char buffer[64 * 1024];
	for (;;) {
		ssize_t got = read(from, buffer, sizeof(buffer));
		if (got == 0)
			return 0;
		if (got < 0) {
			if (errno == EINTR)
				continue;
			return -errno;
		}
		// Writes are repeated until the whole chunk is out, because write may take fewer bytes
		// than asked; EINTR is retried.
		for (ssize_t done = 0; done < got;) {
			ssize_t put = write(to, buffer + done, got - done);
			if (put < 0 && errno != EINTR)
				return -errno;
			done += put > 0 ? put : 0;
		}
	}
}

int openRegularFile(const char* path)
{
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return -errno;
	struct stat st;
	// Directories, devices and other non-regular files are refused with -EINVAL.
	if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
		close(fd);
		return -EINVAL;
	}
	return fd;
}

} // namespace

int ctCommonCleanNumber(const char* number, char* out, int outSize)
{
	return cleanNumber(number, out, outSize, NumberTarget::Phone);
}

int ctCommonCleanNumberForSim(const char* number, char* out, int outSize)
{
	return cleanNumber(number, out, outSize, NumberTarget::Sim);
}

char* ctCommonMarkupToUtf8(const char* markup)
{
	if (!markup)
		return nullptr;
	gchar* valid = g_utf8_make_valid(markup, -1);
	char* text = elm_entry_markup_to_utf8(valid);
	g_free(valid);
	return text;
}

std::string ctCommonUtf8ToMarkup(const char* text)
{
	if (!text || !*text)
		return std::string();
	char* markup = elm_entry_utf8_to_markup(text);
	std::string result = markup ? markup : "";
	free(markup);
	return result;
}

namespace {

bool isCharacterStart(char byte)
{
	return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The byte where the character after the first `chars` ones of `text`
// (from `from`) starts, or text.size().
size_t afterCharacters(std::string_view text, size_t from, size_t chars)
{
	size_t at = from;
	// The loop counts character start bytes and stops on the start of character number `chars`
	// (counting from 0); in "aé b" with chars 2 it returns 3, just past the two-byte "é".
	for (size_t seen = 0; at < text.size(); ++at)
		if (isCharacterStart(text[at]) && seen++ == chars)
			break;
	return at;
}

} // namespace

std::string ctCommonTextStart(std::string_view text, size_t maxChars, size_t maxLines, bool* cut)
{
	// The text is cut first at maxChars characters and then at the newline that would begin line
	// maxLines+1; that newline is left out.
	size_t end = afterCharacters(text, 0, maxChars);
	size_t lines = 1;
	for (size_t at = 0; at < end; ++at) {
		if (text[at] == '\n' && ++lines > maxLines) {
			end = at;
			break;
		}
	}
	if (cut)
		*cut = end < text.size();
	return std::string(text.substr(0, end));
}

std::vector<std::string> ctCommonTextPieces(std::string_view text, size_t maxChars)
{
	std::vector<std::string> pieces;
	// maxChars 0 is treated as 1 so that every piece moves start forward.
	maxChars = maxChars ? maxChars : 1;
	for (size_t start = 0; start < text.size();) {
		size_t end = afterCharacters(text, start, maxChars);
		if (end < text.size()) {
			// A piece that must be cut ends after the last newline in its second half, or else
			// after the last blank or tab there. With neither, it is cut hard. "hello world again"
			// with maxChars 10 gives "hello ", "world " and "again".
			size_t half = afterCharacters(text, start, maxChars / 2);
			size_t at = text.find_last_of('\n', end - 1);
			if (at == std::string_view::npos || at < half)
				at = text.find_last_of(" \t", end - 1);
			if (at != std::string_view::npos && at >= half)
				end = at + 1;
		}
		pieces.emplace_back(text.substr(start, end - start));
		start = end;
	}
	return pieces;
}

int ctCommonCheckUtf8(char leadByte)
{
	unsigned char c = static_cast<unsigned char>(leadByte);
	// Continuation bytes, 0xC0, 0xC1 and bytes above 0xF4 all give 1.
	if (c >= 0xF0 && c <= 0xF4)
		return 4;
	if (c >= 0xE0 && c < 0xF0)
		return 3;
	if (c >= 0xC2 && c < 0xE0)
		return 2;
	return 1;
}

void ctCommonGetDisplayfileName(const char* path, char* out, int outSize)
{
	if (!out || outSize <= 0)
		return;
	out[0] = '\0';
	if (!path)
		return;
	const char* slash = strrchr(path, '/');
	gchar* valid = g_utf8_make_valid(slash ? slash + 1 : path, -1);
	std::string name = valid;
	g_free(valid);
	size_t dot = name.rfind('.');
	// A dot at position 0 is kept, so a name such as ".profile" keeps its whole text.
	if (dot != std::string::npos && dot > 0)
		name.erase(dot);
	copyWholeCharacters(name, out, outSize);
}

int ctCommonCopyImage(const char* srcPath, std::string& newPath)
{
	newPath.clear();
	WPRET_VM(!srcPath || !*srcPath, -EINVAL, "Invalid param : srcPath");
	std::string folder = ct::platform::dataPath(kImageFolder);
	if (int err = ct::platform::makeDirectories(folder); err < 0) {
		WFAILED("makeDirectories", err);
		return err;
	}
	int from = openRegularFile(srcPath);
	if (from < 0) {
		WFAILED("open", from);
		return from;
	}
	// g_mkstemp replaces the XXXXXX even when the extension follows it, so the copy keeps the
	// source's extension.
	std::string path = folder + "/contact_XXXXXX" + extensionOf(srcPath);
	int to = g_mkstemp(path.data());
	int err = to < 0 ? -errno : copyFileContent(from, to);
	// A failed close is reported only when the copy itself succeeded, so the first error wins.
	if (to >= 0 && close(to) != 0 && err == 0)
		err = -errno;
	close(from);
	if (err < 0) {
		WFAILED("copy", err);
		// A partly written copy is removed, and newPath is set only on success.
		if (to >= 0)
			unlink(path.c_str());
		return err;
	}
	newPath = path;
	return 0;
}

int ctCommonUnlinkFile(const char* path)
{
	WPRET_VM(!path || !*path, -EINVAL, "Invalid param : path");
	struct stat st;
	// lstat is used so that a symbolic link is removed itself and not its target; a missing path
	// returns -ENOENT from errno.
	if (lstat(path, &st) != 0)
		return -errno;
	if (S_ISDIR(st.st_mode))
		return -EISDIR;
	if (unlink(path) != 0) {
		int err = -errno;
		WFAILED("unlink", err);
		return err;
	}
	return 0;
}

int ctCommonSendSimpleAppControlResult(app_control_h request, const char* key, const char* value,
	app_control_result_e result)
{
	WPRET_VM(!request, APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : request");
	app_control_h reply = nullptr;
	int err = app_control_create(&reply);
	if (err != APP_CONTROL_ERROR_NONE) {
		WFAILED("app_control_create", err);
		return err;
	}
	// The guard destroys the reply on every return path.
	std::unique_ptr<app_control_s, decltype(&app_control_destroy)> guard(reply, app_control_destroy);
	if (key) {
		// A null value is sent as an empty string; without a key, the reply carries no extra data.
		err = app_control_add_extra_data(reply, key, value ? value : "");
		if (err != APP_CONTROL_ERROR_NONE) {
			WFAILED("app_control_add_extra_data", err);
			return err;
		}
	}
	err = app_control_reply_to_launch_request(reply, request, result);
	if (err != APP_CONTROL_ERROR_NONE)
		WFAILED("app_control_reply_to_launch_request", err);
	return err;
}

bool ctCommontEncodeAddress(const char* address, std::string& encoded)
{
	encoded.clear();
	WPRET_VM(!address, false, "Invalid param : address");
	std::string oneLine = address;
	for (char& c : oneLine)
		if (c == '\n' || c == '\r')
			c = ' ';
	// With no allowed reserved characters and no raw UTF-8, every byte outside the unreserved set
	// is percent-escaped; "1 Main St\nCity" becomes "1%20Main%20St%20City".
	gchar* escaped = g_uri_escape_string(oneLine.c_str(), nullptr, FALSE);
	if (!escaped)
		return false;
	encoded = escaped;
	g_free(escaped);
	return true;
}

std::string ctCommonTranslateWithName(const char* textId, const std::string& name)
{
	std::string text = ContactsCommon::translate(textId);
	// Only the first "%s" is replaced; a translation without it is returned unchanged.
	size_t at = text.find("%s");
	if (at != std::string::npos)
		text.replace(at, 2, name);
	return text;
}

std::string ctCommonTranslateWithCount(const char* textId, int count)
{
	std::string text = ContactsCommon::translate(textId);
	// Only the first "%d" is replaced, with the count in decimal.
	size_t at = text.find("%d");
	if (at != std::string::npos)
		text.replace(at, 2, std::to_string(count));
	return text;
}
