/*
 * Runs the vCard lexer and reader over texts built in place and turns each card into one string
 * that tests can search. The lexer hands out raw cards one at a time. ContactsVcardReader::read
 * turns each raw card into a VcardEntry or a refusal reason. readAll then flattens the entry's
 * contact description, pictures, logos, groups, kept-as-written properties and skipped or cut
 * notes, so each test can look for the lines it expects with expectHas. The tests cover the three
 * vCard versions, noise and nesting, skipped fields, cut texts, refusals, missing ends, line ends
 * and UTF-16.
 */
#include "VcardTestSupport.h"

#include "ContactsVcardLexer.h"
#include "ContactsVcardReader.h"

using namespace ct::test;
using ct::contacts::ContactsVcardLexer;
using ct::contacts::ContactsVcardReader;
using ct::contacts::VcardEntry;
using ct::contacts::VcardRawCard;

namespace {

// What a card kept as written, one "type group.NAME;params:value (stored_as)" line each.
std::string keptOf(const contacts_record_s& contact)
{
	std::string out;
	for (const contacts_record_s* c : *contact.children("vcard_property")) {
		const char* group = c->getStr("group_name");
		const char* storedAs = c->getStr("stored_as");
		// Each vcard_property child becomes one line: its integer type, then the group followed by
		// a dot only when the group is not empty, then the name. The parameters are appended
		// straight after the name, and the expectations show them stored with their leading ';'.
		// The value follows a colon, and stored_as is added in parentheses only when it is set.
		out += std::to_string(c->getInt("type")) + " " + (group && *group ? std::string(group) + "." : "") + c->getStr("name")
			+ (c->getStr("parameters") ? c->getStr("parameters") : "") + ":" + c->getStr("value")
			+ (storedAs ? std::string(" (") + storedAs + ")" : "") + "\n";
	}
	return out;
}

// Per card: the description of the contact read, with its pictures, groups,
// what it kept as written and the fields skipped, or "refused: why".
std::vector<std::string> readAll(const std::string& text)
{
	std::vector<std::string> out;
	ContactsVcardLexer lexer(text);
	VcardRawCard card;
	VcardEntry entry;
	// The same raw card and entry are handed to every call, and the loop stops once next reports
	// no further card in the text.
	while (lexer.next(card)) {
		std::string refusal;
		// A refused card adds only its reason and the loop moves on, so later cards in the same
		// text are still read.
		if (!ContactsVcardReader::read(card, entry, &refusal)) {
			out.push_back("refused: " + refusal);
			continue;
		}
		// Pictures are identified by format and a SHA-1 of their bytes, so a test can check the
		// decoded data, while logos show only their format. Groups, kept properties, skipped notes
		// and cut notes follow in that order.
		std::string d = describe(*entry.contact);
		for (const auto& picture : entry.pictures)
			d += std::string("picture=") + picture.format + " " + sha1(picture.bytes) + "\n";
		for (const auto& logo : entry.logos)
			d += std::string("logo=") + logo.second.format + "\n";
		for (const std::string& group : entry.groups)
			d += "group=" + group + "\n";
		d += keptOf(*entry.contact);
		for (const std::string& skipped : entry.skipped)
			d += "skipped " + skipped + "\n";
		for (const std::string& cut : entry.cut)
			d += "cut " + cut + "\n";
		out.push_back(d);
	}
	return out;
}

// A PNG signature followed by 300 filler bytes. The first test expects picture=PNG with the SHA-1
// of exactly these bytes, so the reader must accept them as a PNG picture.
std::string pngBytes() { return kPng + std::string(300, '\x42'); }

// Wraps a body in BEGIN, VERSION and END lines with CRLF ends. The body must end each of its own
// lines with CRLF, and its first line is the card's third.
std::string card(const std::string& version, const std::string& body)
{
	return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + body + "END:VCARD\r\n";
}

} // namespace

TEST(VcardReader, ReadsCardsOfVersionsTwoOneThreeAndFourAsOtherAddressBooksWriteThem)
{
	// The photo is base64 of pngBytes, and each case splits it across folded lines in its own way.
	// Every case still expects the SHA-1 of the original bytes, so indentation and blank lines
	// must be dropped before decoding.
	std::string photo = base64(pngBytes());
	// In the 2.1 note, a '=' at the end of a line is a quoted-printable soft break and the next
	// line joins as it stands, leading space kept: 'mit langem' + ' Text' + 'und Ende' gives 'mit
	// langem Textund Ende', and =0D=0A gives a newline. In the 3.0 card, 'Sm' folded onto ' ith'
	// gives 'Smith', and the year-omitted 1604-03-04 is stored as date=304. The escaped comma
	// keeps 'Golf, club' one group. In the 4.0 card, --0102 gives date=102, and the URN RELATED
	// and three-part ORG stay as kept lines of type 0 and 1.
	const std::pair<std::string, std::vector<std::string>> cases[] = {
		{ card("2.1",
			  "N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=F6rg;;;\r\n"
			  "TEL;CELL;PREF:+49 170 1234\r\n"
			  "TEL;HOME;VOICE:030 1234\r\n"
			  "NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Zeile eins=0D=0AZeile zwei=C3=A4 mit langem=\r\n"
			  " Text=\r\n"
			  "und Ende\r\n"
			  "EMAIL;INTERNET:joerg@example.de\r\n"
			  "ORG:Caf\xE9 M\xFCller\r\n" // no charset, not UTF-8: read as Windows-1252
			  "PHOTO;ENCODING=BASE64;TYPE=PNG:\r\n"
				  + photo.substr(0, 60) + "\r\n" + photo.substr(60, 100) + "\r\n  " + photo.substr(160) + "\r\n\r\n"),
			{ "first=Jörg\n", "last=Müller\n", "type=64\n  is_default=1\n  number=+49 170 1234\n",
				"type=10\n  number=030 1234\n", "note=Zeile eins\nZeile zweiä mit langem Textund Ende\n",
				"email=joerg@example.de\n", "name=Café Müller\n", "picture=PNG " + sha1(pngBytes()) } },
		{ "BEGIN:VCARD\nVERSION:3.0\nN:Smith;Anna;;;\nFN:Anna Sm\n ith\n"
		  "item1.TEL;type=CELL;type=VOICE;type=pref:(555) 010-0100\n"
		  "item2.EMAIL;type=INTERNET:anna@other.example\nitem2.X-ABLabel:_$!<Other>!$_\n"
		  "item3.EMAIL;type=INTERNET:anna@club.example\nitem3.X-ABLabel:Golf club\n"
		  "item4.X-ABDATE;type=pref:2001-05-06\nitem4.X-ABLabel:_$!<Anniversary>!$_\n"
		  "BDAY;X-APPLE-OMIT-YEAR=1604:1604-03-04\n"
		  "item5.X-ABRELATEDNAMES:Bob\nitem5.X-ABLabel:_$!<Spouse>!$_\n"
		  "IMPP;X-SERVICE-TYPE=Skype;type=HOME:skype:anna.s\n"
		  "X-SOCIALPROFILE;type=twitter:https://twitter.example/anna\n"
		  "NOTE:\xED\x95\x9C\xEA\xB5\n \xAD\xEC\x96\xB4\n" // a fold inside a character
		  "CATEGORIES:Friends,Golf\\, club\n"
		  "PHOTO;ENCODING=b;TYPE=PNG:"
				+ photo.substr(0, 40) + "\n " + photo.substr(40) + "\nEND:VCARD\n",
			{ "first=Anna\n", "last=Smith\n", "type=72\n  is_default=1\n  number=(555) 010-0100\n",
				"email=anna@other.example\n", "type=1\n  label=Golf club\n  email=anna@club.example\n",
				"type=3\n  date=20010506\n", "type=2\n  date=304\n", "type=14\n  name=Bob\n", "type=10\n  im_id=anna.s\n",
				"note=한국어\n", "group=Friends\n", "group=Golf, club\n", "picture=PNG",
				"profile:\n  label=twitter\n  uri=https://twitter.example/anna\n" } },
		{ card("4.0",
			  "FN:Zoë T.\r\nN:Test;Zoë;;;\r\n"
			  "TEL;VALUE=uri;TYPE=\"cell,voice\";PREF=1:tel:+1-555-0199\r\n"
			  "EMAIL;TYPE=work:zoe@work.example\r\n"
			  "ANNIVERSARY:20100615\r\nBDAY:--0102\r\n"
			  "RELATED;TYPE=spouse;VALUE=text:Sam\r\n"
			  "RELATED;TYPE=friend:urn:uuid:03a0e51f-d1aa-4385-8a53-e29025acd8af\r\n"
			  "ORG:Acme;Sales;EMEA\r\n"
			  "PHOTO:data:image/png;base64,"
				  + photo + "\r\n"),
			{ "first=Zoë\n", "type=72\n  is_default=1\n  number=+1-555-0199\n", "type=4\n  email=zoe@work.example\n",
				"type=3\n  date=20100615\n", "type=2\n  date=102\n", "type=14\n  name=Sam\n",
				"name=Acme\n  department=Sales;EMEA\n", "picture=PNG",
				"0 RELATED;TYPE=friend:urn:uuid:03a0e51f-d1aa-4385-8a53-e29025acd8af\n",
				"1 ORG:Acme;Sales;EMEA (Acme;Sales\\;EMEA)\n", "1 FN:Zoë T. (Test;Zoë;;;)\n" } },
	};
	// Only presence is checked: expectHas looks for each line as a substring, so the lines may
	// appear in any order and other lines may be present too.
	for (const auto& [text, lines] : cases) {
		std::vector<std::string> cards = readAll(text);
		ASSERT_EQ(1u, cards.size()) << text.substr(0, 40);
		expectHas(cards[0], lines);
	}
}

TEST(VcardReader, FindsEveryCardAmongNoiseNestedAgentsAndOtherEncodings)
{
	// The text mixes a UTF-8 byte-order mark, lines outside any card, an AGENT card nested inside
	// another, lower-case keywords and a SHIFT_JIS name. Each real card must still be found.
	std::string text = "\xEF\xBB\xBFnot a card\r\n"
		"BEGIN:VCARD\r\nVERSION:2.1\r\nN:One;;;;\r\nAGENT:\r\n"
		"BEGIN:VCARD\r\nVERSION:2.1\r\nN:Agent;;;;\r\nEND:VCARD\r\nEND:VCARD\r\n"
		"noise\r\n"
		"begin:vcard\r\nversion:3.0\r\nfn:Two\r\nend:vcard\r\n"
		"BEGIN:VCARD\r\nVERSION:3.0\r\nN;CHARSET=SHIFT_JIS:\x8E\x52\x93\x63;\x91\xBE\x98\x59;;;\r\nEND:VCARD\r\n";
	EXPECT_EQ(4u, ContactsVcardLexer::countCards(text)); // the agent counts: an upper bound
	std::vector<std::string> cards = readAll(text);
	ASSERT_EQ(3u, cards.size());
	expectHas(cards[0], { "last=One\n" });
	// The nested agent's N must not leak into the outer contact, and the agent must not become a
	// card of its own.
	EXPECT_EQ(std::string::npos, cards[0].find("Agent"));
	expectHas(cards[1], { "first=Two\n" });
	// The CHARSET parameter decides how the N bytes are converted, and the expected names are what
	// they must become.
	expectHas(cards[2], { "first=太郎\n", "last=山田\n" });
}

TEST(VcardReader, SkipsFieldsItCannotStoreFaithfullyAndKeepsTheCard)
{
	// Each case is one bad field placed between FN and TEL. For the size case, 14 MiB of base64
	// 'A' decodes to about 10.5 MiB, above the 4 MB limit. 19723101, read as year, month and day,
	// has month 31. The reason counts card lines from BEGIN:VCARD as the first, so the bad field
	// is on the fourth.
	const std::pair<std::string, const char*> cases[] = {
		{ "N:\xFF\xFE;;;;\r\n", "N (line 4): text is not UTF-8" },
		{ "N;CHARSET=NOPE-42:x;;;;\r\n", "N (line 4): text cannot be read as NOPE-42" },
		{ "PHOTO;ENCODING=b;TYPE=JPEG:@@@@\r\n", "PHOTO (line 4): picture is not valid base64" },
		{ "PHOTO;ENCODING=b;TYPE=JPEG:aGVsbG8=\r\n", "PHOTO (line 4): picture is not a JPEG, PNG, GIF, BMP or WEBP image" },
		{ "PHOTO;ENCODING=b:" + std::string(14 * 1024 * 1024, 'A') + "\r\n", "PHOTO (line 4): picture larger than 4 MB" },
		{ "BDAY:someday\r\n", "BDAY (line 4): 'someday' is not a date" },
		{ "BDAY:19723101\r\n", "BDAY (line 4): '19723101' is not a date" },
		{ "X-FOO;CHARSET=NOPE-42:x\r\n", "X-FOO (line 4): text cannot be read as NOPE-42" },
	};
	for (const auto& [line, reason] : cases) {
		std::vector<std::string> cards = readAll(card("3.0", "FN:A\r\n" + line + "TEL:555\r\n"));
		ASSERT_EQ(1u, cards.size()) << reason;
		// The bad field is skipped with its reason, the fields around it are still stored, and a
		// bad PHOTO leaves no picture at all.
		expectHas(cards[0], { "first=A\n", "number=555\n", "skipped " + std::string(reason) });
		EXPECT_EQ(std::string::npos, cards[0].find("picture=")) << cards[0];
	}
}

// A text is held to what its field takes when typed in, cut between whole
// characters, as a stored note of megabytes would stall every screen.
TEST(VcardReader, TextsLongerThanTheirFieldTakesAreCutBetweenCharacters)
{
	// é is two bytes in UTF-8, so 1001 of them make 2002 bytes and the expected 2000-byte prefix
	// is exactly 1000 characters. The cut must count characters, not bytes, and never split one.
	std::string eacute = repeated("é", 1001);
	// The note has 1400000 three-byte characters, the street 1500 and the locality 1200 ASCII
	// characters, all above 1000 and all cut. The number has exactly 1000 and stays whole. X-LONG,
	// kept as written, is expected in full with its 5000 characters.
	std::vector<std::string> cards = readAll(card("3.0", "N:" + eacute + ";Ann;;;\r\nNOTE:" + repeated("한", 1400 * 1000) + "\r\n"
		+ "ADR:;;" + std::string(1500, 's') + ";" + std::string(1200, 'c') + ";;;\r\nTEL:" + std::string(1000, '5')
		+ "\r\nX-LONG:" + std::string(5000, 'x') + "\r\n"));
	ASSERT_EQ(1u, cards.size());
	expectHas(cards[0], { "last=" + eacute.substr(0, 2000) + "\n", "note=" + repeated("한", 1000) + "\n",
		"street=" + std::string(1000, 's') + "\n", "locality=" + std::string(1000, 'c') + "\n",
		"number=" + std::string(1000, '5') + "\n", "X-LONG:" + std::string(5000, 'x'),
		"cut N (line 3): longer than 1000 characters, cut after them\n",
		"cut NOTE (line 4): longer than 1000 characters, cut after them\n",
		"cut ADR (line 5): longer than 1000 characters, cut after them\n" });
	EXPECT_EQ(std::string::npos, cards[0].find("cut TEL")) << "a text of 1000 characters is whole";
}

TEST(VcardReader, RefusesOnlyCardsWithNothingToStore)
{
	std::string manyLines;
	// The loop runs kMaxProperties + 1 times, one NOTE more than the lexer takes.
	for (size_t i = 0; i <= ContactsVcardLexer::kMaxProperties; ++i)
		manyLines += "NOTE:" + std::to_string(i) + "\r\n";
	// None of X-FOO, PRODID or the undated BDAY counts as contact data, so the second card has
	// nothing to store.
	const std::pair<std::string, const char*> cases[] = {
		{ card("5.0", "FN:A\r\n"), "vCard version 5.0 is not supported" },
		{ card("3.0", "X-FOO:bar\r\nPRODID:-//x//\r\nBDAY:never\r\n"), "the card holds no contact data" },
		{ card("3.0", manyLines), "more than 5000 properties" },
	};
	for (const auto& [text, reason] : cases) {
		std::vector<std::string> cards = readAll(text);
		ASSERT_EQ(1u, cards.size()) << reason;
		EXPECT_EQ("refused: " + std::string(reason), cards[0]);
	}
	// A card that the file cuts short keeps what it has.
	std::vector<std::string> cut = readAll("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cut\r\nTEL:555");
	ASSERT_EQ(1u, cut.size());
	// The missing END:VCARD is reported as a skipped note, not a refusal, and the last line,
	// TEL:555 without a line end, is still read.
	expectHas(cut[0], { "first=Cut\n", "number=555\n", "skipped END:VCARD (line 4): no END:VCARD (the file ends inside the card)" });
}

TEST(VcardReader, ACardWithoutEndDoesNotSwallowTheNextOne)
{
	// A BEGIN:VCARD inside an open card ends that card. The first card gets a skipped note for its
	// missing end, and the second is read whole, its unknown property kept with type 0.
	std::vector<std::string> cards = readAll("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:First\r\n"
		"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Second\r\nX-UNKNOWN;FOO=bar:baz\r\nEND:VCARD\r\n");
	ASSERT_EQ(2u, cards.size());
	expectHas(cards[0], { "first=First\n", "skipped END:VCARD (line 3): no END:VCARD before the next card" });
	expectHas(cards[1], { "first=Second\n", "0 X-UNKNOWN;FOO=bar:baz\n" });
	EXPECT_EQ(std::string::npos, cards[1].find("skipped")) << cards[1];
}

TEST(VcardReader, ValuesThatAreOnlyASchemeMakeNoField)
{
	// A tel: or skype: value with nothing after the scheme stores no number and no messenger.
	std::vector<std::string> cards = readAll(card("4.0", "FN:A\r\nTEL;VALUE=uri:tel:\r\nIMPP;X-SERVICE-TYPE=Skype:skype:\r\n"));
	ASSERT_EQ(1u, cards.size());
	EXPECT_EQ(std::string::npos, cards[0].find("number")) << cards[0];
	EXPECT_EQ(std::string::npos, cards[0].find("messenger")) << cards[0];
}

TEST(VcardReader, ReadsOtherAddressBooksSpellingsIntoTheirFields)
{
	// A trailing backslash stays in the text. In ORG, the first plain ';' splits name from
	// department, and backslash-semicolon stays inside the department. In NOTE, backslash-quote
	// gives a quote, backslash-comma a comma and backslash-n a newline, while backslash-U keeps
	// its backslash. In the kept lines, KEY's folded base64 joins to TUlJRE with rewritten
	// parameters, item7 becomes item1, X-ABLabel is capitalised, and the X-QP value is decoded
	// with its CR LF stored as backslash-n.
	const std::pair<std::string, std::vector<std::string>> cases[] = {
		{ "RELATED;TYPE=child;VALUE=text:Lou\r\nORG:Acme\\\r\nN:Smith\\\r\nNICKNAME:A\\\r\n", // a backslash at the end is text
			{ "type=3\n  name=Lou\n", "name=Acme\\\n", "last=Smith\\\n", "name=A\\\n" } },
		{ "ORG:Gump Shrimp Co.;Sales Dept.\\;Manager;Fish keeper\r\n"
		  "NOTE:CONTRIBUTORS \\\"AS IS\\\" on C:\\Users\\, twice\\n\r\n",
			{ "name=Gump Shrimp Co.\n  department=Sales Dept.;Manager;Fish keeper\n",
				"1 ORG:Gump Shrimp Co.;Sales Dept.\\;Manager;Fish keeper (Gump Shrimp Co.;Sales Dept.\\;Manager\\;Fish keeper)\n",
				"note=CONTRIBUTORS \"AS IS\" on C:\\Users, twice\n\n" } },
		{ "PHOTO;VALUE=uri:https://example.org/a.jpg\r\nGEO:35.65;139.69\r\nTZ:-05:00\r\nGENDER:F\r\n"
		  "LANG;PREF=1:de\r\nKEY;ENCODING=BASE64;X509:TUlJ\r\n RE\r\nX-CUSTOM;X-P=\"a:b\":one\\, two\r\n"
		  "NOTE;ENCODING=QUOTED-PRINTABLE:x\r\nX-QP;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:line=0D=0Atwo=C3=A4\r\n"
		  "item7.X-WHATEVER:w\r\nitem7.X-ABLabel:Tag\r\nitem8.TEL:555\r\nitem8.X-ABADR:us\r\n",
			{ "0 PHOTO;VALUE=uri:https://example.org/a.jpg\n", "0 GEO:35.65;139.69\n", "0 TZ:-05:00\n", "0 GENDER:F\n",
				"0 LANG;PREF=1:de\n", "0 KEY;ENCODING=b;TYPE=X509:TUlJRE\n", "0 X-CUSTOM;X-P=\"a:b\":one\\, two\n",
				"0 X-QP:line\\ntwoä\n", "0 item1.X-WHATEVER:w\n", "0 X-ABADR:us\n", "0 item1.X-ABLABEL:Tag\n" } },
		{ "NICKNAME;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Caf=C3=A9\r\nNOTE:one\\Ntwo\r\nBDAY:1990-12-31\r\n"
		  "ORG;ENCODING=QUOTED-PRINTABLE:1+1=2 Ltd\r\n",
			{ "name=Café\n", "note=one\ntwo\n", "type=2\n  date=19901231\n", "name=1+1=2 Ltd\n" } },
	};
	for (const auto& [lines, expected] : cases) {
		// Every case follows FN:A in a 2.1 card and must leave nothing skipped. In the last case
		// backslash-N is a newline, and in 1+1=2 Ltd the '=2 ' is not a hex pair and stays
		// literal.
		std::vector<std::string> cards = readAll(card("2.1", "FN:A\r\n" + lines));
		ASSERT_EQ(1u, cards.size()) << lines;
		expectHas(cards[0], expected);
		EXPECT_EQ(std::string::npos, cards[0].find("skipped")) << cards[0];
	}
}

TEST(VcardReader, ReadsUtf8AndUtf16WithEveryLineEndInTheCardCountToo)
{
	// The note continues on a line starting with two spaces. Unfolding removes one, so 'one' and '
	// fold' give 'one fold'.
	std::string body = "BEGIN:VCARD\nVERSION:3.0\nFN:Zoë Ärger\nN:Ärger;Zoë;;;\nNOTE:one\n  fold 😀\nEND:VCARD\n";
	auto withLineEnds = [&](const std::string& end) {
		std::string out;
		for (char c : body)
			out += c == '\n' ? end : std::string(1, c);
		return out;
	};
	// g_convert writes the UTF-16 bytes, and the byte-order mark is prepended separately. LE is
	// built from the CRLF text and BE from the LF text.
	auto utf16 = [](const std::string& utf8, const char* charset, const char* byteOrderMark) {
		gsize size = 0;
		gchar* text = g_convert(utf8.data(), utf8.size(), charset, "UTF-8", nullptr, &size, nullptr);
		std::string out = byteOrderMark + std::string(text, size);
		g_free(text);
		return out;
	};
	// The CRLF UTF-8 read is the reference that every other variant must equal as a whole vector.
	std::vector<std::string> expected = readAll(withLineEnds("\r\n"));
	ASSERT_EQ(1u, expected.size());
	expectHas(expected[0], { "first=Zoë\n", "note=one fold 😀\n" });
	const std::pair<const char*, std::string> files[] = { { "LF", withLineEnds("\n") }, { "CR", withLineEnds("\r") },
		{ "CR CR LF", withLineEnds("\r\r\n") }, { "UTF-8 BOM", "\xEF\xBB\xBF" + withLineEnds("\r\n") },
		{ "UTF-16 LE", utf16(withLineEnds("\r\n"), "UTF-16LE", "\xFF\xFE") },
		{ "UTF-16 BE", utf16(withLineEnds("\n"), "UTF-16BE", "\xFE\xFF") } };
	for (const auto& [what, bytes] : files) {
		// countCards must also see one card in every variant, including UTF-16 and CR CR LF line
		// ends.
		EXPECT_EQ(1u, ContactsVcardLexer::countCards(bytes)) << what;
		EXPECT_EQ(expected, readAll(bytes)) << what;
	}
}
