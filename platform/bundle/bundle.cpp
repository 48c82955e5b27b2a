/*
 * Implements the bundle C API as a std::map from key to a typed list of strings, so keys are
 * unique and entries stay in key order. Every adder goes through addEntry, which refuses a null
 * bundle, an empty key or a key already present. The getters go through findEntry and hand out
 * pointers into the stored strings. bundle_encode writes each entry as little-endian,
 * length-prefixed bytes and base64-encodes them. bundle_decode checks the text is strict base64,
 * decodes it and re-adds each entry through addEntry, dropping the whole bundle at the first bad
 * entry.
 */
#include "bundle.h"

#include "ContactsDebug.h"

#include <glib.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

// One key's value: BUNDLE_TYPE_STR holds exactly one string (bundle_add_str adds one, decodeEntry
// demands a count of 1), which bundle_get_str relies on when it reads pointers[0].
struct keyval_t {
	int type = BUNDLE_TYPE_STR;
	std::vector<std::string> values;
	// Views handed out by the borrowing getters; rebuilt with the values.
	std::vector<const char*> pointers;

	// Always set values through here, never by assigning `values`: the c_str() views in `pointers`
	// must be rebuilt whenever the strings change.
	void setValues(std::vector<std::string> list)
	{
		values = std::move(list);
		pointers.clear();
		for (const auto& value : values)
			pointers.push_back(value.c_str());
	}
};

struct _bundle_t {
	std::map<std::string, keyval_t> entries;
};

namespace {

bool isValidKey(const char* key)
{
	return key && key[0] != '\0';
}

// A duplicate key is refused, not replaced. During decoding this makes data that repeats a key
// fail as a whole.
int addEntry(bundle* b, const char* key, int type, std::vector<std::string> values)
{
	WPRET_VM(!b || !isValidKey(key), BUNDLE_ERROR_INVALID_PARAMETER, "invalid bundle or key");
	if (b->entries.count(key))
		return BUNDLE_ERROR_KEY_EXISTS;
	keyval_t entry;
	entry.type = type;
	entry.setValues(std::move(values));
	b->entries.emplace(key, std::move(entry));
	return BUNDLE_ERROR_NONE;
}

// `result` must be non-null; it is set on every path, so callers can return it as it is when the
// entry is missing.
keyval_t* findEntry(bundle* b, const char* key, int* result)
{
	if (!b || !isValidKey(key)) {
		*result = BUNDLE_ERROR_INVALID_PARAMETER;
		return nullptr;
	}
	auto it = b->entries.find(key);
	if (it == b->entries.end()) {
		*result = BUNDLE_ERROR_KEY_NOT_AVAILABLE;
		return nullptr;
	}
	*result = BUNDLE_ERROR_NONE;
	return &it->second;
}

// Encoded layout before base64: per entry, type (u32), key, value count (u32),
// values; every text is a u32 length followed by its bytes.
void appendU32(std::string& out, uint32_t value)
{
	for (int i = 0; i < 4; ++i)
		out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void appendText(std::string& out, const std::string& text)
{
	appendU32(out, static_cast<uint32_t>(text.size()));
	out.append(text);
}

// Walks decoded bytes without reading past `m_size`. A failed read leaves the position where it
// was and makes the caller give up.
class Reader {
public:
	Reader(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}

	bool atEnd() const { return m_pos == m_size; }

	bool readU32(uint32_t& value)
	{
		// m_pos never passes m_size, so the subtraction cannot wrap.
		if (m_size - m_pos < 4)
			return false;
		value = 0;
		for (int i = 0; i < 4; ++i)
			value |= static_cast<uint32_t>(m_data[m_pos + i]) << (8 * i);
		m_pos += 4;
		return true;
	}

	bool readText(std::string& text)
	{
		uint32_t length = 0;
		// A length larger than the bytes left fails here, before any copy is made.
		if (!readU32(length) || m_size - m_pos < length)
			return false;
		text.assign(reinterpret_cast<const char*>(m_data + m_pos), length);
		m_pos += length;
		return true;
	}

private:
	const unsigned char* m_data;
	size_t m_size;
	size_t m_pos = 0;
};

// g_base64_decode skips characters outside the alphabet; refuse them instead.
bool isBase64(const std::string& text)
{
	// Four characters encode three bytes, so any other length is refused. The first '=' may sit
	// only in the last two places. For example, "QQ==" has its first '=' at 2, and 2 + 2 is not
	// below 4, so it passes.
	if (text.size() % 4 != 0)
		return false;
	size_t padding = text.find('=');
	if (padding != std::string::npos && padding + 2 < text.size())
		return false;
	for (size_t i = 0; i < text.size(); ++i) {
		char c = text[i];
		bool inAlphabet = g_ascii_isalnum(c) || c == '+' || c == '/';
		// '=' is accepted only from the first padding character onward.
		if (!inAlphabet && !(c == '=' && i >= padding))
			return false;
	}
	return true;
}

bool decodeEntry(Reader& reader, bundle* b)
{
	uint32_t type = 0, count = 0;
	std::string key;
	if (!reader.readU32(type) || !reader.readText(key) || !reader.readU32(count))
		return false;
	// Only the two string types are stored, and a single string must come with a count of exactly
	// 1.
	if (type != BUNDLE_TYPE_STR && type != BUNDLE_TYPE_STR_ARRAY)
		return false;
	if (type == BUNDLE_TYPE_STR && count != 1)
		return false;
	std::vector<std::string> values;
	for (uint32_t i = 0; i < count; ++i) {
		std::string value;
		if (!reader.readText(value))
			return false;
		values.push_back(std::move(value));
	}
	return addEntry(b, key.c_str(), static_cast<int>(type), std::move(values)) == BUNDLE_ERROR_NONE;
}

} // namespace

extern "C" {

// nothrow new gives the NULL on failure that the header promises.
bundle* bundle_create(void)
{
	return new (std::nothrow) _bundle_t;
}

int bundle_free(bundle* b)
{
	WPRET_VM(!b, BUNDLE_ERROR_INVALID_PARAMETER, "bundle is null");
	delete b;
	return BUNDLE_ERROR_NONE;
}

int bundle_add_str(bundle* b, const char* key, const char* str)
{
	// The key and the bundle are checked in addEntry.
	WPRET_VM(!str, BUNDLE_ERROR_INVALID_PARAMETER, "value is null");
	return addEntry(b, key, BUNDLE_TYPE_STR, {str});
}

int bundle_get_str(bundle* b, const char* key, char** str)
{
	WPRET_VM(!str, BUNDLE_ERROR_INVALID_PARAMETER, "out pointer is null");
	*str = nullptr;
	int result = BUNDLE_ERROR_NONE;
	keyval_t* entry = findEntry(b, key, &result);
	if (!entry)
		return result;
	// An array entry is refused here; bundle_get_str_array reads those.
	if (entry->type != BUNDLE_TYPE_STR)
		return BUNDLE_ERROR_INVALID_PARAMETER;
	*str = const_cast<char*>(entry->pointers[0]);
	return result;
}

int bundle_add_str_array(bundle* b, const char* key, const char** str_array, const int len)
{
	WPRET_VM(len < 0 || (len > 0 && !str_array), BUNDLE_ERROR_INVALID_PARAMETER,
		"invalid array (len %d)", len);
	std::vector<std::string> values;
	values.reserve(len);
	// Null elements become empty strings, so the stored count always equals `len`.
	for (int i = 0; i < len; ++i)
		values.emplace_back(str_array[i] ? str_array[i] : "");
	return addEntry(b, key, BUNDLE_TYPE_STR_ARRAY, std::move(values));
}

const char** bundle_get_str_array(bundle* b, const char* key, int* len)
{
	if (len)
		*len = 0;
	int result = BUNDLE_ERROR_NONE;
	keyval_t* entry = findEntry(b, key, &result);
	if (!entry)
		return nullptr;
	if (entry->type != BUNDLE_TYPE_STR_ARRAY)
		return nullptr;
	if (len)
		*len = static_cast<int>(entry->values.size());
	// An empty array gives NULL with *len set to 0.
	return entry->pointers.empty() ? nullptr : entry->pointers.data();
}

int bundle_get_count(bundle* b)
{
	return b ? static_cast<int>(b->entries.size()) : 0;
}

int bundle_get_type(bundle* b, const char* key)
{
	int result = BUNDLE_ERROR_NONE;
	keyval_t* entry = findEntry(b, key, &result);
	// Invalid arguments and missing keys both give BUNDLE_TYPE_NONE; the error code is dropped.
	return entry ? entry->type : BUNDLE_TYPE_NONE;
}

int bundle_encode(bundle* b, bundle_raw** r, int* len)
{
	WPRET_VM(!b || !r || !len, BUNDLE_ERROR_INVALID_PARAMETER, "invalid argument");
	std::string raw;
	// std::map iterates in key order, so the same entries always encode to the same text.
	for (const auto& [key, entry] : b->entries) {
		appendU32(raw, static_cast<uint32_t>(entry.type));
		appendText(raw, key);
		appendU32(raw, static_cast<uint32_t>(entry.values.size()));
		for (const auto& value : entry.values)
			appendText(raw, value);
	}
	gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(raw.data()), raw.size());
	*len = static_cast<int>(strlen(text));
	// Handed out as malloc memory so that plain free() works too.
	*r = reinterpret_cast<bundle_raw*>(strdup(text));
	g_free(text);
	return (*r ? BUNDLE_ERROR_NONE : BUNDLE_ERROR_OUT_OF_MEMORY);
}

int bundle_free_encoded_rawdata(bundle_raw** r)
{
	WPRET_VM(!r, BUNDLE_ERROR_INVALID_PARAMETER, "null pointer");
	free(*r);
	*r = nullptr;
	return BUNDLE_ERROR_NONE;
}

bundle* bundle_decode(const bundle_raw* r, const int len)
{
	// The length is given, so the text need not be NUL-terminated.
	WPRET_VM(!r || len < 0, nullptr, "invalid data");
	std::string text(reinterpret_cast<const char*>(r), len);
	WPRET_VM(!isBase64(text), nullptr, "bundle data is not base64 (%d bytes)", len);
	gsize size = 0;
	guchar* raw = g_base64_decode(text.c_str(), &size);
	bundle* b = new _bundle_t;
	Reader reader(raw, size);
	bool ok = true;
	// Each entry must parse completely; decoding ends exactly at the last byte or fails.
	while (ok && !reader.atEnd())
		ok = decodeEntry(reader, b);
	g_free(raw);
	if (!ok) {
		WERROR("malformed bundle data (%d bytes)", len);
		delete b;
		return nullptr;
	}
	return b;
}

} // extern "C"
