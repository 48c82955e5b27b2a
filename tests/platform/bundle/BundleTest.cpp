/*
 * Tests the bundle library's string entries and encoding. A bundle holding a plain string, a
 * string array with an empty element and a 100000-byte value must encode to text and decode back
 * with the same count and values. Truncated, foreign or null input must decode to null, and an
 * empty bundle must round-trip.
 */
#include "bundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct BundleDeleter { void operator()(bundle* b) const { bundle_free(b); } };
using BundlePtr = std::unique_ptr<bundle, BundleDeleter>;

// Returns "<missing>" for any error so a lost key shows up in the comparison.
std::string getStr(bundle* b, const char* key)
{
	char* value = nullptr;
	return bundle_get_str(b, key, &value) == BUNDLE_ERROR_NONE ? value : "<missing>";
}

// A null array gives an empty vector, since both iterators are then null.
std::vector<std::string> getArray(bundle* b, const char* key)
{
	int len = -1;
	const char** values = bundle_get_str_array(b, key, &len);
	return std::vector<std::string>(values, values ? values + len : values);
}

} // namespace

// Copies, deletion and arrays of their own are left out: the library reads
// and writes string entries and encoded bundles only.
TEST(Bundle, EncodeDecodeRoundTripsAndRejectsGarbage)
{
	BundlePtr b(bundle_create());
	const char* numbers[] = { "+15550100", "", "0102 \xe2\x98\x8e" };
	std::string big(100000, 'x');
	bundle_add_str(b.get(), "app_id", "org.example.contacts");
	bundle_add_str_array(b.get(), "numbers", numbers, 3);
	bundle_add_str(b.get(), "big", big.c_str());
	// Adding a key that already exists is refused and keeps the first value.
	EXPECT_EQ(BUNDLE_ERROR_KEY_EXISTS, bundle_add_str(b.get(), "app_id", "other"));
	// The output starts non-null so the test can see a failed get set it to null.
	char* value = reinterpret_cast<char*>(0x1);
	EXPECT_EQ(BUNDLE_ERROR_KEY_NOT_AVAILABLE, bundle_get_str(b.get(), "missing", &value));
	EXPECT_EQ(nullptr, value);
	bundle_raw* raw = nullptr;
	int len = 0;
	ASSERT_EQ(BUNDLE_ERROR_NONE, bundle_encode(b.get(), &raw, &len));
	// The encoded form contains no NUL before its end, so len equals its strlen.
	ASSERT_EQ(static_cast<size_t>(len), strlen(reinterpret_cast<char*>(raw)));

	BundlePtr decoded(bundle_decode(raw, len));
	EXPECT_EQ(3, bundle_get_count(decoded.get()));
	EXPECT_EQ("org.example.contacts", getStr(decoded.get(), "app_id"));
	EXPECT_EQ(big, getStr(decoded.get(), "big"));
	EXPECT_EQ((std::vector<std::string>{ "+15550100", "", "0102 \xe2\x98\x8e" }), getArray(decoded.get(), "numbers"));

	// Truncated data, foreign base64 and plain text are refused, never half-read.
	EXPECT_EQ(nullptr, bundle_decode(raw, len / 2));
	const char* junk = "aGVsbG8gd29ybGQ=";
	EXPECT_EQ(nullptr, bundle_decode(reinterpret_cast<const bundle_raw*>(junk), strlen(junk)));
	EXPECT_EQ(nullptr, bundle_decode(reinterpret_cast<const bundle_raw*>("\xff\x01"), 2));
	EXPECT_EQ(nullptr, bundle_decode(nullptr, 3));
	EXPECT_EQ(BUNDLE_ERROR_NONE, bundle_free_encoded_rawdata(&raw));
	// Freeing the encoded data also nulls the caller's pointer.
	EXPECT_EQ(nullptr, raw);

	BundlePtr empty(bundle_create());
	ASSERT_EQ(BUNDLE_ERROR_NONE, bundle_encode(empty.get(), &raw, &len));
	BundlePtr emptyDecoded(bundle_decode(raw, len));
	// An encoded empty bundle decodes to a non-null bundle with no entries.
	EXPECT_TRUE(emptyDecoded && bundle_get_count(emptyDecoded.get()) == 0);
	free(raw);
}
