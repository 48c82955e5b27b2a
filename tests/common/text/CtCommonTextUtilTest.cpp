/*
 * Checks the text helpers on fixed inputs and their edge cases: cleaning numbers into caller
 * buffers, turning markup into plain UTF-8, cutting long texts for a row and into pieces, copying
 * and unlinking pictures in the data folder, and percent-encoding addresses. Buffer-filling
 * helpers go through `filled`, which hands them a stack buffer and reads it back up to its first
 * NUL. File checks run inside `TempDataDir` folders and read copies back with `readFile`.
 */
#include "CtCommonTextUtil.h"

#include "AppControlRouter.h"
#include "DataDir.h"
#include "../../data/detail/DetailTestStore.h"

#include <glib.h>

#include <cerrno>
#include <fstream>
#include <tuple>
#include <sys/stat.h>

namespace {

// What a helper that fills a caller's buffer of `size` bytes leaves in it.
template <typename Fill>
std::string filled(Fill fill, const char* input, int size = 1024)
{
	// The buffer is always 1024 bytes, but the helper is told `size`, which may be smaller. The
	// helper must NUL-terminate, because `out` is read as a C string.
	char out[1024];
	fill(input, out, size);
	return out;
}

std::string readFile(const std::string& path)
{
	// The whole file is read as bytes. A missing file reads as "".
	std::ifstream in(path, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(CtCommonTextUtil, CleaningKeepsOnlyDialableCharactersAndNeverOverflows)
{
	// Spaces, parentheses, dashes and letters are dropped: "+1 (201) 555-0123" becomes
	// "+12015550123". Reading stops at the first invalid UTF-8 byte, so "12\xFF34" gives "12".
	const std::pair<const char*, const char*> cases[] = {{"+1 (201) 555-0123", "+12015550123"},
		{"*31#010,1;2", "*31#010,1;2"}, {"call me", ""}, {nullptr, ""},
		{"\xD9\xA1\xD9\xA2\xD9\xA3", "123"}, // Arabic-Indic digits dial as ASCII
		{"12\xFF" "34", "12"}, {"\xff\xfe", ""}}; // only the valid UTF-8 prefix is read
	for (const auto& [number, cleaned] : cases)
		EXPECT_EQ(filled(ctCommonCleanNumber, number), cleaned) << (number ? number : "null");
	// For SIM, p/P becomes ',' and w/W becomes ';'. A '+' is kept only at the start: "0049+30+1"
	// gives "0049301".
	const std::pair<const char*, const char*> simCases[] = {{"+49 30-1234", "+49301234"},
		{"0049+30+1", "0049301"}, {"123p4w5P6W7", "123,4;5,6;7"}, {"(555) abc", "555"}};
	for (const auto& [number, cleaned] : simCases)
		EXPECT_EQ(filled(ctCommonCleanNumberForSim, number), cleaned) << number;

	std::string huge(5000, '7');
	char out[16];
	memset(out, 'x', sizeof(out));
	// A 16-byte buffer takes 15 digits plus the NUL, and 15 is returned. A size of 1 leaves "" and
	// returns 0, a null buffer returns 0, and the 1024 default takes 1023 digits.
	EXPECT_EQ(ctCommonCleanNumber(huge.c_str(), out, sizeof(out)), 15);
	EXPECT_EQ(std::string(out), std::string(15, '7'));
	EXPECT_EQ(ctCommonCleanNumberForSim(huge.c_str(), out, sizeof(out)), 15);
	EXPECT_EQ(ctCommonCleanNumber("123", out, 1), 0);
	EXPECT_STREQ(out, "");
	EXPECT_EQ(ctCommonCleanNumber("123", nullptr, 10), 0);
	EXPECT_EQ(filled(ctCommonCleanNumber, huge.c_str()).size(), 1023u);
}

TEST(CtCommonTextUtil, MarkupBecomesValidPlainText)
{
	// "&amp;" becomes '&' and "<br/>" becomes a newline. Bytes that are not valid UTF-8 are not
	// passed through as they are: the result is valid UTF-8 that still contains "bad". A null
	// input gives null.
	std::unique_ptr<char, decltype(&free)> text(ctCommonMarkupToUtf8("Tom &amp; Jerry<br/>Caf\xC3\xA9"), free);
	EXPECT_STREQ(text.get(), "Tom & Jerry\nCaf\xC3\xA9");
	text.reset(ctCommonMarkupToUtf8("bad\xFF" "byte"));
	ASSERT_NE(text, nullptr);
	EXPECT_TRUE(g_utf8_validate(text.get(), -1, nullptr));
	EXPECT_NE(strstr(text.get(), "bad"), nullptr);
	EXPECT_EQ(ctCommonMarkupToUtf8(nullptr), nullptr);
}

// What a row shows of a long text, and the pieces the whole of it is read in.
TEST(CtCommonTextUtil, LongTextsAreShownFromTheStartAndReadInPieces)
{
	// The fields are the text, the character limit, the line limit, the expected start and whether
	// it was cut. "ünïcödé" with 3 characters gives "ünï", and "a\nb\nc\nd" with 3 lines gives
	// "a\nb\nc". `cut` starts as the opposite of the expected value, so the helper has to write
	// it.
	struct Start { std::string text; size_t chars, lines; std::string shown; bool cut; };
	const Start starts[] = {
		{"short", 10, 3, "short", false},
		{"ünïcödé", 3, 3, "ünï", true},
		{"한국어", 3, 1, "한국어", false},
		{"a\nb\nc\nd", 100, 3, "a\nb\nc", true},
		{"a\nb\nc\n", 100, 3, "a\nb\nc", true},
		{"", 10, 3, "", false},
	};
	for (const Start& s : starts) {
		bool cut = !s.cut;
		EXPECT_EQ(s.shown, ctCommonTextStart(s.text, s.chars, s.lines, &cut)) << s.text;
		EXPECT_EQ(s.cut, cut) << s.text;
	}

	// The text is 500 words with a line break after every seventh, then a 3000-character run with
	// no break. The pieces must rejoin to exactly the text, each at most 100 characters and valid
	// UTF-8.
	std::string text;
	for (int i = 0; i < 500; ++i)
		text += "wörd" + std::string(i % 7 == 0 ? "\n" : " ");
	text += std::string(3000, 'x') + "한";
	std::vector<std::string> pieces = ctCommonTextPieces(text, 100);
	std::string joined;
	for (const std::string& piece : pieces) {
		joined += piece;
		EXPECT_LE(g_utf8_strlen(piece.c_str(), -1), 100);
		EXPECT_TRUE(g_utf8_validate(piece.c_str(), -1, nullptr)) << piece;
	}
	EXPECT_EQ(text, joined);
	EXPECT_EQ('\n', pieces.front().back()) << "a piece ends after a line break of its second half";
	EXPECT_LT(pieces.size(), 2 * (g_utf8_strlen(text.c_str(), -1) / 100) + 2);
	EXPECT_TRUE(ctCommonTextPieces("", 100).empty());
}

TEST(CtCommonTextUtil, CopiedImageIsANewFileInTheDataFolderAndBadCopiesFailCleanly)
{
	ct::test::TempDataDir dir;
	std::string source = dir.file("picked.jpg");
	std::ofstream(source) << "JPEGDATA";

	std::string first, second;
	// Two copies of one source get different paths inside the data dir. Each keeps the ".jpg"
	// extension and the same bytes.
	ASSERT_EQ(ctCommonCopyImage(source.c_str(), first), 0);
	ASSERT_EQ(ctCommonCopyImage(source.c_str(), second), 0);
	EXPECT_NE(first, second);
	EXPECT_EQ(first.rfind(ct::platform::dataDir(), 0), 0u);
	EXPECT_EQ(first.substr(first.size() - 4), ".jpg");
	EXPECT_EQ(readFile(first), "JPEGDATA");

	// A second unlink of the same file gives -ENOENT, and the other copy is untouched.
	EXPECT_EQ(ctCommonUnlinkFile(first.c_str()), 0);
	EXPECT_EQ(ctCommonUnlinkFile(first.c_str()), -ENOENT);
	EXPECT_EQ(readFile(second), "JPEGDATA");

	// Bad copies and unlinks fail cleanly, as does an unmakeable data folder.
	std::string out = "stale";
	// On failure `out` is cleared. A missing source gives -ENOENT, and a directory as source
	// fails.
	EXPECT_LT(ctCommonCopyImage(nullptr, out), 0);
	EXPECT_TRUE(out.empty());
	EXPECT_EQ(ctCommonCopyImage(dir.file("missing.png").c_str(), out), -ENOENT);
	EXPECT_LT(ctCommonCopyImage(dir.path().c_str(), out), 0); // a folder is no picture
	EXPECT_TRUE(out.empty());

	// A null or empty path gives -EINVAL and a directory gives -EISDIR. The stat check shows the
	// directory still exists.
	EXPECT_EQ(ctCommonUnlinkFile(nullptr), -EINVAL);
	EXPECT_EQ(ctCommonUnlinkFile(""), -EINVAL);
	EXPECT_EQ(ctCommonUnlinkFile(dir.path().c_str()), -EISDIR);
	struct stat st;
	EXPECT_EQ(stat(dir.path().c_str(), &st), 0);

	// In a fresh data folder, the image folder's place is taken by a regular file.
	ct::test::TempDataDir fresh;
	std::string picked = fresh.file("picked.png");
	std::ofstream(picked) << "PNG";
	// A regular file named "images" in the data path makes the copy fail, and `out` is cleared.
	std::ofstream(ct::platform::dataPath("images")) << "x";
	out = "stale";
	EXPECT_LT(ctCommonCopyImage(picked.c_str(), out), 0);
	EXPECT_TRUE(out.empty());
}

TEST(CtCommonTextUtil, AddressIsPercentEncodedForAGeoQuery)
{
	// Spaces and newlines both become %20, and '&', quotes, ',', '<', '>', '?' and '#' are
	// escaped. UTF-8 is encoded byte by byte ("é" becomes %C3%A9), and '-', '_', '.' and '~' stay
	// as they are.
	const std::pair<const char*, const char*> cases[] = {
		{"1 Main St\nSpringfield & Co \"A\"", "1%20Main%20St%20Springfield%20%26%20Co%20%22A%22"},
		{"12 Main St, <tag>?#", "12%20Main%20St%2C%20%3Ctag%3E%3F%23"}, {"Caf\xC3\xA9", "Caf%C3%A9"},
		{"a-b_c.d~e", "a-b_c.d~e"}};
	std::string encoded;
	for (const auto& [address, expected] : cases) {
		ASSERT_TRUE(ctCommontEncodeAddress(address, encoded));
		EXPECT_EQ(encoded, expected);
	}
	// Invalid UTF-8 still succeeds, and the output holds only the unreserved characters plus '%',
	// '+' and space. A null input fails and leaves `encoded` empty.
	EXPECT_TRUE(ctCommontEncodeAddress("Stra\xdf" "e\xff", encoded)); // invalid UTF-8 stays encoded
	EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%+ "),
		std::string::npos);
	EXPECT_FALSE(ctCommontEncodeAddress(nullptr, encoded));
	EXPECT_TRUE(encoded.empty());
}
