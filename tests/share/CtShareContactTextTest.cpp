// The shared text: labels without values, a line longer than the limit, and
// broken or huge texts.
#include "CtShareContactText.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Field = std::pair<std::string, std::string>;

std::string compose(const char* name, const std::vector<Field>& fields)
{
	CtShareContactText text(name);
	for (const Field& field : fields)
		text.appendField(field.first, field.second);
	return text.getText();
}

std::string repeat(const std::string& piece, size_t times)
{
	std::string out;
	for (size_t i = 0; i < times; ++i)
		out += piece;
	return out;
}

bool isValidUtf8(const std::string& text)
{
	return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

// Labels and line order as the screen shows them are checked with the screen;
// here the edges: no name, nothing at all, and labels of values left out.
TEST(CtShareContactTextTest, ALabelGoesOnlyWithAValueThatIsWritten)
{
	struct Case { const char* name; std::vector<Field> fields; std::string expected; };
	const Case cases[] = {
		{nullptr, {{"Home", "example.com"}}, "Home\nexample.com\n"},
		{"", {}, ""},
		{"Mina", {{"Birthday", ""}, {"Work", "a@b.c"}}, "Mina\nWork\na@b.c\n"},
		// A value that does not fit any more takes its label with it.
		{"Mina", {{"Notes", repeat("x", 2000)}}, "Mina\n"},
		{"Mina", {{"Home", "short"}, {"Work", repeat("x", 2000)}}, "Mina\nHome\nshort\n"},
		// "Mina\n" and a value line of 1018 bytes end exactly at the 1023-byte limit.
		{"Mina", {{"", repeat("x", 1017)}, {"", "next"}}, "Mina\n" + repeat("x", 1017) + "\n"},
		{"Mina", {{"", repeat("x", 1018)}, {"", "next"}}, "Mina\n"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.expected, compose(c.name, c.fields)) << (c.name ? c.name : "(null)");
}

TEST(CtShareContactTextTest, ALineLongerThanTheLimitIsCutOnACharacterBoundary)
{
	struct Case { const char* character; size_t expectedBytes; };
	// 1023 bytes would split the 2- and 4-byte characters.
	const Case cases[] = {{"a", 1023}, {"é", 1022}, {"€", 1023}, {"😀", 1020}};
	for (const Case& c : cases) {
		std::string text = compose(nullptr, {{"", repeat(c.character, 2000)}});
		EXPECT_EQ(c.expectedBytes, text.size()) << c.character;
		EXPECT_TRUE(isValidUtf8(text)) << c.character;
	}
}

TEST(CtShareContactTextTest, InvalidAndHugeTextsGiveValidBoundedText)
{
	std::string broken = "Mi\xC3\x28na \xFF\xFE end";
	std::string text = compose(broken.c_str(), {{"Mo\x80", "0\xE2\x82"}});
	EXPECT_TRUE(isValidUtf8(text));
	EXPECT_EQ(3, std::count(text.begin(), text.end(), '\n'));

	std::string huge(10 * 1024 * 1024, 'n');
	std::vector<Field> many(1000, Field("Note", huge.substr(0, 5000)));
	many.emplace_back("", huge);
	text = compose("Mina", many);
	EXPECT_EQ("Mina\n", text);
}

} // namespace
