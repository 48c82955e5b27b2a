/*
 * Checks how an app_control handle stores its operation, URI and extras: a key read as the other
 * kind (string or array) is a type error, a clone keeps its own copy of everything, and rejected
 * input leaves the stored data as it was. The helpers own the handle's lifetime and turn each
 * returned C string into a std::string, freeing it. The first test fills a source, clones it, then
 * changes and destroys the source before reading the clone.
 */
#include "app_control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The handle is created on construction and destroyed at scope end; h may be replaced, as long as
// the handle it held was destroyed first.
struct HandleGuard {
	app_control_h h = nullptr;
	HandleGuard() { app_control_create(&h); }
	~HandleGuard() { app_control_destroy(h); }
};

// Frees the string it is given; a null becomes "<null>" so that null and empty results stay
// distinguishable.
std::string takeString(char* text)
{
	std::string out = text ? text : "<null>";
	free(text);
	return out;
}

// On failure the result holds the error code and notes whether the output pointer was still
// written, so one string comparison checks both.
std::string extra(app_control_h h, const char* key)
{
	char* value = nullptr;
	int err = app_control_get_extra_data(h, key, &value);
	if (err != APP_CONTROL_ERROR_NONE)
		return "<err " + std::to_string(err) + (value ? ", value set>" : ">");
	return takeString(value);
}

// Each element is freed and then the array itself, so the returned vector is the only copy.
std::vector<std::string> extraArray(app_control_h h, const char* key)
{
	char** values = nullptr;
	int length = 0;
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, app_control_get_extra_data_array(h, key, &values, &length)) << key;
	std::vector<std::string> out;
	for (int i = 0; i < length; ++i)
		out.push_back(takeString(values[i]));
	free(values);
	return out;
}

std::string field(app_control_h h, int (*get)(app_control_h, char**))
{
	// Starts non-null, so the "<null>" expected after a cleared URI shows that the getter itself
	// wrote null.
	char* text = reinterpret_cast<char*>(1);
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, get(h, &text));
	return takeString(text);
}

} // namespace

TEST(AppControlData, ExtrasKeepTheirKindAndClonesAreIndependentOfTheirSource)
{
	auto source = std::make_unique<HandleGuard>();
	std::string op = APP_CONTROL_OPERATION_PICK;
	app_control_set_operation(source->h, op.c_str());
	// Changing the buffer after the set shows that the handle copied it: the clone still reads
	// PICK below.
	op[0] = 'X';
	app_control_set_uri(source->h, "tel:1");
	app_control_add_extra_data(source->h, "type", "36");
	const char* selected[] = { "/a.jpg", "", "/c.jpg" };
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_add_extra_data_array(source->h, APP_CONTROL_DATA_SELECTED, selected, 3));
	// Reading a key as the other kind is a type error, not a crash or a guess.
	EXPECT_EQ("<err " + std::to_string(APP_CONTROL_ERROR_INVALID_DATA_TYPE) + ">", extra(source->h, APP_CONTROL_DATA_SELECTED));
	char** values = nullptr;
	// Starts at 7 so that the check for 0 shows that a failed read resets the length.
	int length = 7;
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_DATA_TYPE, app_control_get_extra_data_array(source->h, "type", &values, &length));
	EXPECT_EQ(0, length);
	HandleGuard clone;
	// The guard's own handle is destroyed before the clone overwrites h, so the destructor frees
	// the clone and the first handle is not lost.
	app_control_destroy(clone.h);
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_clone(&clone.h, source->h));
	app_control_add_extra_data(source->h, "type", "65");
	app_control_set_operation(source->h, APP_CONTROL_OPERATION_VIEW);
	// Adding a string under a key that held an array replaces it, and the key is then read as a
	// string.
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_add_extra_data(source->h, APP_CONTROL_DATA_SELECTED, "/only.jpg"));
	EXPECT_EQ("/only.jpg", extra(source->h, APP_CONTROL_DATA_SELECTED));
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, app_control_remove_extra_data(source->h, "type"));
	EXPECT_EQ(APP_CONTROL_ERROR_KEY_NOT_FOUND, app_control_remove_extra_data(source->h, "type"));
	EXPECT_EQ("<err " + std::to_string(APP_CONTROL_ERROR_KEY_NOT_FOUND) + ">", extra(source->h, "type"));
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_set_uri(source->h, nullptr));
	EXPECT_EQ("<null>", field(source->h, app_control_get_uri));
	// The source is gone before the clone is read, so every value checked next must be the clone's
	// own.
	source.reset();
	EXPECT_EQ(APP_CONTROL_OPERATION_PICK, field(clone.h, app_control_get_operation));
	EXPECT_EQ("tel:1", field(clone.h, app_control_get_uri));
	EXPECT_EQ("36", extra(clone.h, "type"));
	EXPECT_EQ((std::vector<std::string>{ "/a.jpg", "", "/c.jpg" }), extraArray(clone.h, APP_CONTROL_DATA_SELECTED));
	// A null array of length 0 is accepted and reads back as an empty list.
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_add_extra_data_array(clone.h, "empty", nullptr, 0));
	EXPECT_TRUE(extraArray(clone.h, "empty").empty());
}

TEST(AppControlData, BadInputGetsAnErrorAndChangesNothing)
{
	char* text = nullptr;
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_get_uri(nullptr, &text));
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_clone(nullptr, nullptr));

	HandleGuard g;
	app_control_add_extra_data(g.h, "key", "kept");
	const std::string invalidUtf8 = "ab\xC3\x28";
	// Key and value are each one past their limit; the value exactly at the limit is accepted
	// further down.
	const std::string huge(APP_CONTROL_MAX_VALUE_LENGTH + 1, 'a');
	const std::string longKey(APP_CONTROL_MAX_KEY_LENGTH + 1, 'k');
	for (const char* value : {invalidUtf8.c_str(), huge.c_str(), static_cast<const char*>(nullptr)})
		EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_add_extra_data(g.h, "key", value));
	for (const char* key : {longKey.c_str(), "", invalidUtf8.c_str()})
		EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_add_extra_data(g.h, key, "v"));
	const char* withNull[] = {"a", nullptr};
	const char* withBad[] = {"a", invalidUtf8.c_str()};
	// A null element, an invalid element, a null array with a non-zero length, and a negative
	// length.
	for (auto [values, length] : {std::pair{withNull, 2}, {withBad, 2}, {static_cast<const char**>(nullptr), 3}, {withNull, -1}})
		EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_add_extra_data_array(g.h, "key", values, length));
	// None of the rejected adds touched the value stored before them.
	EXPECT_EQ("kept", extra(g.h, "key"));

	app_control_set_uri(g.h, "geo:0,0");
	for (const std::string* uri : { &invalidUtf8, &huge })
		EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_set_uri(g.h, uri->c_str()));
	EXPECT_EQ("geo:0,0", field(g.h, app_control_get_uri));
	const std::string atLimit(APP_CONTROL_MAX_VALUE_LENGTH, 'b');
	EXPECT_EQ(APP_CONTROL_ERROR_NONE, app_control_add_extra_data(g.h, "big", atLimit.c_str()));
	EXPECT_EQ(atLimit.size(), extra(g.h, "big").size());

	// Caller and reply queries need a received request.
	bool requested = true;
	// The handle was built here, not received, so it has no caller; the output stays null.
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_get_caller(g.h, &text));
	EXPECT_EQ(nullptr, text);
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER, app_control_is_reply_requested(g.h, &requested));
	EXPECT_EQ(APP_CONTROL_ERROR_INVALID_PARAMETER,
			app_control_reply_to_launch_request(g.h, g.h, APP_CONTROL_RESULT_SUCCEEDED));
}
