// The translation catalogue and the check that guards it (the screens'
// tests read the compiled catalogues in both languages).
#include "ResourcePaths.h"
#include "TempDataDir.h"
#include "../platform/vconf/StoreTestSupport.h"

#include <gtest/gtest.h>

using namespace ct::test::res;

namespace {

ct::test::CommandRun runCheck(const std::string& root)
{
	// The root is passed in single quotes and error output is merged, so the script's report lands
	// in output.
	return ct::test::runCommand(sourceRoot() + "/scripts/check-catalogue '" + root + "' 2>&1");
}

void writeFile(const std::string& path, const std::string& text)
{
	// Parent folders are made first, as res/po, src and common do not exist yet in a fresh tree.
	std::filesystem::create_directories(std::filesystem::path(path).parent_path());
	std::ofstream(path) << text;
}

std::string catalogue(std::initializer_list<std::pair<const char*, const char*>> entries)
{
	// The header entry, an empty msgid whose msgstr carries the charset, as in a gettext
	// catalogue.
	std::string text = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
	for (auto [id, value] : entries)
		text += std::string("\nmsgid \"") + id + "\"\nmsgstr \"" + value + "\"\n";
	return text;
}

} // namespace

TEST(Catalogue, CoversEveryIdUsedInTheCode)
{
	// The check runs on the real source tree.
	ct::test::CommandRun result = runCheck(sourceRoot());
	EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(Catalogue, CheckFailsForIdsMissingOrWithoutEnglishTextAndOnlyReportsExtras)
{
	ct::test::TempDataDir tree;
	// First tree: FAX is used in src but absent from en.po, WORK is used in a header but has empty
	// English text, and MOBILE is complete, so the check must fail and must not name MOBILE.
	writeFile(tree.file("res/po/en.po"), catalogue({{"IDS_PB_OPT_MOBILE", "Mobile"}, {"IDS_PB_OPT_WORK", ""}}));
	writeFile(tree.file("res/po/de.po"), catalogue({{"IDS_PB_OPT_MOBILE", "Mobil"}}));
	writeFile(tree.file("src/CtDetailView.cpp"),
		"const char* a = \"IDS_PB_OPT_MOBILE\";\nconst char* b = \"IDS_PB_OPT_FAX_HWORK_ABB\";\n");
	writeFile(tree.file("common/CtCommon.h"), "#define WORK \"IDS_PB_OPT_WORK\"\n");
	ct::test::CommandRun result = runCheck(tree.path());
	EXPECT_EQ(result.exitCode, 1);
	EXPECT_NE(result.output.find("IDS_PB_OPT_FAX_HWORK_ABB"), std::string::npos) << result.output;
	EXPECT_NE(result.output.find("English entries without text:\n  IDS_PB_OPT_WORK"), std::string::npos)
		<< "an empty English text counts as missing: " << result.output;
	EXPECT_EQ(result.output.find("IDS_PB_OPT_MOBILE"), std::string::npos) << result.output;

	// Second tree: every used id has English text, and PAGER exists only in de.po and is used
	// nowhere, so it is reported while the check still exits 0.
	writeFile(tree.file("res/po/en.po"), catalogue({{"IDS_PB_OPT_MOBILE", "Mobile"}, {"IDS_PB_OPT_WORK", "Work"},
		{"IDS_PB_OPT_FAX_HWORK_ABB", "Fax"}}));
	writeFile(tree.file("res/po/de.po"), catalogue({{"IDS_PB_OPT_MOBILE", "Mobil"}, {"IDS_PB_OPT_WORK", "Arbeit"},
		{"IDS_PB_OPT_FAX_HWORK_ABB", "Fax"}, {"IDS_PB_OPT_PAGER", "Pager"}}));
	result = runCheck(tree.path());
	EXPECT_EQ(result.exitCode, 0) << "an extra id is only reported: " << result.output;
	EXPECT_NE(result.output.find("IDS_PB_OPT_PAGER"), std::string::npos);
}
