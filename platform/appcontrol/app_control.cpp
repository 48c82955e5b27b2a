// Handles, fields and extra data of app_control_h.
#include "AppControlHandle.h"

#include "ContactsDebug.h"

#include <glib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Each new or copied handle takes the next serial, starting at 1.
std::atomic<uint64_t> g_nextSerial{1};

// Runs `body`, turning an allocation failure into OUT_OF_MEMORY so that no
// exception crosses the C interface.
template <typename Body>
int guarded(const char* call, Body body)
{
	// Only std::bad_alloc is caught. body returns the error code itself.
	try {
		return body();
	} catch (const std::bad_alloc&) {
		WFAILED(call, APP_CONTROL_ERROR_OUT_OF_MEMORY);
		return APP_CONTROL_ERROR_OUT_OF_MEMORY;
	}
}

bool isValidText(const char* text, size_t maxLength)
{
	// strnlen reads at most maxLength + 1 bytes, which is enough to detect overflow. With
	// maxLength 4, "abcde" gives 5 and fails, while "abcd" gives 4 and must then be valid UTF-8.
	size_t length = strnlen(text, maxLength + 1);
	return length <= maxLength && g_utf8_validate(text, (gssize)length, nullptr);
}

bool isValidKey(const char* key)
{
	// Null and empty keys are refused before any length check.
	return key && key[0] != '\0' && isValidText(key, APP_CONTROL_MAX_KEY_LENGTH);
}

// A malloc'ed copy for the C caller; nullptr only when out of memory.
char* dupForCaller(const std::string& text)
{
	return strdup(text.c_str());
}

// field is a pointer to a member, so one body serves operation, uri, mime and appId.
int setField(app_control_h h, std::optional<std::string> app_control_s::*field, const char* value,
		const char* call)
{
	if (!h) {
		WERROR("Invalid param : app_control (%s)", call);
		return APP_CONTROL_ERROR_INVALID_PARAMETER;
	}
	// A null value is allowed and clears the field. Only a non-null value is checked.
	if (value && !isValidText(value, APP_CONTROL_MAX_VALUE_LENGTH)) {
		WERROR("%s: value is not UTF-8 or longer than %d bytes", call, APP_CONTROL_MAX_VALUE_LENGTH);
		return APP_CONTROL_ERROR_INVALID_PARAMETER;
	}
	return guarded(call, [&] {
		if (value)
			h->*field = std::string(value);
		else
			(h->*field).reset();
		return APP_CONTROL_ERROR_NONE;
	});
}

int getField(app_control_h h, std::optional<std::string> app_control_s::*field, char** out,
		const char* call)
{
	if (!h || !out) {
		WERROR("Invalid param : app_control or out (%s)", call);
		return APP_CONTROL_ERROR_INVALID_PARAMETER;
	}
	*out = nullptr;
	// *out has already been cleared, so every return leaves it either null or pointing to a fresh
	// copy.
	const std::optional<std::string>& value = h->*field;
	// An unset field is not an error: the call succeeds and *out stays null.
	if (!value)
		return APP_CONTROL_ERROR_NONE;
	*out = dupForCaller(*value);
	// The copy comes from strdup, so the caller frees it with free.
	return *out ? APP_CONTROL_ERROR_NONE : APP_CONTROL_ERROR_OUT_OF_MEMORY;
}

const AppControlExtra* findExtra(app_control_h h, const char* key)
{
	// Callers have already checked h and the key through checkExtraAccess.
	auto it = h->extras.find(key);
	return it == h->extras.end() ? nullptr : &it->second;
}

int checkExtraAccess(app_control_h h, const char* key, const char* call)
{
	// Only the handle and the key are checked here. Each caller checks its own value.
	if (!h || !isValidKey(key)) {
		WERROR("Invalid param : app_control or key (%s)", call);
		return APP_CONTROL_ERROR_INVALID_PARAMETER;
	}
	return APP_CONTROL_ERROR_NONE;
}

// Frees the first count strings, then the array itself, which rolls back a partial copy.
void freeArray(char** values, int count)
{
	for (int i = 0; i < count; ++i)
		free(values[i]);
	free(values);
}

} // namespace

namespace ct::appcontrol {

app_control_h newHandle()
{
	// new may throw bad_alloc. app_control_create runs this inside guarded.
	auto* h = new app_control_s;
	h->serial = g_nextSerial++;
	return h;
}

app_control_h copyHandle(const app_control_s& source)
{
	// The copy takes every field of the source, then gets a fresh serial and sent reset to false,
	// so a clone starts unsent.
	auto* h = new app_control_s(source);
	h->serial = g_nextSerial++;
	h->sent = false;
	return h;
}

} // namespace ct::appcontrol

int app_control_create(app_control_h* app_control)
{
	// The output is cleared first, so a failed allocation leaves it null.
	WPRET_VM(!app_control, APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : app_control");
	*app_control = nullptr;
	return guarded("app_control_create", [&] {
		*app_control = ct::appcontrol::newHandle();
		return APP_CONTROL_ERROR_NONE;
	});
}

int app_control_destroy(app_control_h app_control)
{
	WPRET_VM(!app_control, APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : app_control");
	delete app_control;
	return APP_CONTROL_ERROR_NONE;
}

int app_control_clone(app_control_h* clone, app_control_h app_control)
{
	WPRET_VM(!clone || !app_control, APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : clone or app_control");
	*clone = nullptr;
	return guarded("app_control_clone", [&] {
		*clone = ct::appcontrol::copyHandle(*app_control);
		return APP_CONTROL_ERROR_NONE;
	});
}

int app_control_set_operation(app_control_h h, const char* operation)
{
	return setField(h, &app_control_s::operation, operation, "app_control_set_operation");
}

int app_control_get_operation(app_control_h h, char** operation)
{
	return getField(h, &app_control_s::operation, operation, "app_control_get_operation");
}

int app_control_set_uri(app_control_h h, const char* uri)
{
	return setField(h, &app_control_s::uri, uri, "app_control_set_uri");
}

int app_control_get_uri(app_control_h h, char** uri)
{
	return getField(h, &app_control_s::uri, uri, "app_control_get_uri");
}

int app_control_set_mime(app_control_h h, const char* mime)
{
	return setField(h, &app_control_s::mime, mime, "app_control_set_mime");
}

int app_control_get_mime(app_control_h h, char** mime)
{
	return getField(h, &app_control_s::mime, mime, "app_control_get_mime");
}

int app_control_set_app_id(app_control_h h, const char* app_id)
{
	return setField(h, &app_control_s::appId, app_id, "app_control_set_app_id");
}

int app_control_get_app_id(app_control_h h, char** app_id)
{
	return getField(h, &app_control_s::appId, app_id, "app_control_get_app_id");
}

int app_control_set_launch_mode(app_control_h h, app_control_launch_mode_e mode)
{
	WPRET_VM(!h, APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : app_control");
	// Only SINGLE and GROUP are accepted. Any other value leaves the stored mode unchanged.
	WPRET_VM(mode != APP_CONTROL_LAUNCH_MODE_SINGLE && mode != APP_CONTROL_LAUNCH_MODE_GROUP,
			APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : mode %d", (int)mode);
	h->launchMode = mode;
	return APP_CONTROL_ERROR_NONE;
}

int app_control_get_launch_mode(app_control_h h, app_control_launch_mode_e* mode)
{
	WPRET_VM(!h || !mode, APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : app_control or mode");
	*mode = h->launchMode;
	return APP_CONTROL_ERROR_NONE;
}

int app_control_add_extra_data(app_control_h h, const char* key, const char* value)
{
	int err = checkExtraAccess(h, key, "app_control_add_extra_data");
	if (err != APP_CONTROL_ERROR_NONE)
		return err;
	// Unlike the fixed fields, an extra's value may not be null.
	WPRET_VM(!value || !isValidText(value, APP_CONTROL_MAX_VALUE_LENGTH), APP_CONTROL_ERROR_INVALID_PARAMETER,
			"Invalid param : value of %s (null, not UTF-8 or too long)", key);
	return guarded("app_control_add_extra_data", [&] {
		AppControlExtra extra;
		extra.values.emplace_back(value);
		// Assigning by key replaces any earlier extra under that key, whether it was an array or
		// not.
		h->extras[key] = std::move(extra);
		return APP_CONTROL_ERROR_NONE;
	});
}

int app_control_add_extra_data_array(app_control_h h, const char* key, const char** value, int length)
{
	int err = checkExtraAccess(h, key, "app_control_add_extra_data_array");
	if (err != APP_CONTROL_ERROR_NONE)
		return err;
	// length 0 with a null value is allowed and stores an empty array.
	WPRET_VM(length < 0 || length > APP_CONTROL_MAX_ARRAY_LENGTH || (length > 0 && !value),
			APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : array of %s (length %d)", key, length);
	// Every element is checked before anything is stored, so a bad element leaves the old extra in
	// place.
	for (int i = 0; i < length; ++i)
		WPRET_VM(!value[i] || !isValidText(value[i], APP_CONTROL_MAX_VALUE_LENGTH),
				APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : element %d of %s", i, key);
	return guarded("app_control_add_extra_data_array", [&] {
		AppControlExtra extra;
		extra.array = true;
		extra.values.assign(value, value + length);
		h->extras[key] = std::move(extra);
		return APP_CONTROL_ERROR_NONE;
	});
}

int app_control_remove_extra_data(app_control_h h, const char* key)
{
	int err = checkExtraAccess(h, key, "app_control_remove_extra_data");
	if (err != APP_CONTROL_ERROR_NONE)
		return err;
	// erase returns the number of entries removed, 0 or 1, which maps to KEY_NOT_FOUND or NONE.
	return h->extras.erase(key) ? APP_CONTROL_ERROR_NONE : APP_CONTROL_ERROR_KEY_NOT_FOUND;
}

int app_control_get_extra_data(app_control_h h, const char* key, char** value)
{
	// value is checked and cleared before the handle and key, so even an invalid key leaves *value
	// null.
	WPRET_VM(!value, APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : value");
	*value = nullptr;
	int err = checkExtraAccess(h, key, "app_control_get_extra_data");
	if (err != APP_CONTROL_ERROR_NONE)
		return err;
	const AppControlExtra* extra = findExtra(h, key);
	if (!extra)
		return APP_CONTROL_ERROR_KEY_NOT_FOUND;
	// An array extra is refused here even if it has one element. The array getter reads it.
	if (extra->array) {
		WWARNING("%s holds an array", key);
		return APP_CONTROL_ERROR_INVALID_DATA_TYPE;
	}
	*value = dupForCaller(extra->values.front());
	return *value ? APP_CONTROL_ERROR_NONE : APP_CONTROL_ERROR_OUT_OF_MEMORY;
}

int app_control_get_extra_data_array(app_control_h h, const char* key, char*** value, int* length)
{
	WPRET_VM(!value || !length, APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : value or length");
	*value = nullptr;
	*length = 0;
	int err = checkExtraAccess(h, key, "app_control_get_extra_data_array");
	if (err != APP_CONTROL_ERROR_NONE)
		return err;
	const AppControlExtra* extra = findExtra(h, key);
	if (!extra)
		return APP_CONTROL_ERROR_KEY_NOT_FOUND;
	if (!extra->array) {
		WWARNING("%s holds a single value", key);
		return APP_CONTROL_ERROR_INVALID_DATA_TYPE;
	}
	int count = (int)extra->values.size();
	// An empty array still gets a one-slot block, so success always returns a non-null pointer for
	// the caller to free, with length 0.
	auto** copies = static_cast<char**>(calloc(count > 0 ? count : 1, sizeof(char*)));
	if (!copies)
		return APP_CONTROL_ERROR_OUT_OF_MEMORY;
	for (int i = 0; i < count; ++i) {
		copies[i] = dupForCaller(extra->values[i]);
		if (!copies[i]) {
			// When one copy fails, the i strings made so far and the block are freed, and the
			// outputs stay null and 0.
			freeArray(copies, i);
			return APP_CONTROL_ERROR_OUT_OF_MEMORY;
		}
	}
	*value = copies;
	*length = count;
	return APP_CONTROL_ERROR_NONE;
}

int app_control_is_extra_data_array(app_control_h h, const char* key, bool* array)
{
	WPRET_VM(!array, APP_CONTROL_ERROR_INVALID_PARAMETER, "Invalid param : array");
	int err = checkExtraAccess(h, key, "app_control_is_extra_data_array");
	if (err != APP_CONTROL_ERROR_NONE)
		return err;
	const AppControlExtra* extra = findExtra(h, key);
	if (!extra)
		return APP_CONTROL_ERROR_KEY_NOT_FOUND;
	*array = extra->array;
	return APP_CONTROL_ERROR_NONE;
}
