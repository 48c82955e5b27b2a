// Every item style, layout group, image and part that the screens' code
// names (and every image of the source tree) exists in the file it is loaded
// from. The names are read from the sources, so a renamed group or part fails
// here rather than as an empty row on a device.
#include "ResourcePaths.h"

#include <Ecore_Evas.h>
#include <Ecore_File.h>
#include <Edje.h>
#include <Elementary.h>
#include "EflEnvironment.h"
#include <glib.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <algorithm>
#include <vector>
#include <set>
#include <sstream>

using namespace ct::test::res;

namespace {

struct AskedNames {
	std::set<std::string> styles, layouts, images, parts, files;
};

// Capture 1 of every match of the pattern in the text.
std::vector<std::string> captures(const std::string& text, const char* pattern)
{
	std::vector<std::string> out;
	GRegex* regex = g_regex_new(pattern, G_REGEX_RAW, GRegexMatchFlags(0), nullptr);
	GMatchInfo* info = nullptr;
	g_regex_match(regex, text.c_str(), GRegexMatchFlags(0), &info);
	for (; g_match_info_matches(info); g_match_info_next(info, nullptr)) {
		gchar* found = g_match_info_fetch(info, 1);
		out.emplace_back(found ? found : "");
		g_free(found);
	}
	g_match_info_free(info);
	g_regex_unref(regex);
	return out;
}

// The "quoted" literals inside each capture of the pattern.
void collect(const std::string& text, const char* pattern, std::set<std::string>& into)
{
	for (const std::string& found : captures(text, pattern)) {
		for (const std::string& literal : captures(found, "\"([^\"]+)\""))
			into.insert(literal);
	}
}

// Calls `use` with each source folder of `dirs` and the text of every file below it.
void readSources(std::initializer_list<const char*> dirs, const std::function<void(const std::string&, const std::string&)>& use)
{
	for (const char* dir : dirs)
		for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot() + "/" + dir))
			if (entry.is_regular_file()) {
				std::stringstream read;
				read << std::ifstream(entry.path()).rdbuf();
				use(dir, read.str());
			}
}

// The names the screens (src/ and its folders), the shared widgets (common/)
// and the host application ask for.
AskedNames scanSources()
{
	const char* style = R"(getItemStyle\(\) override \{ return ([^;]+);)";
	const char* styleDefinition = R"(::getItemStyle\(\)(?: const)?\s*\{([^}]*)\})";
	const char* itemClass = R"(createItemClass\(([^;]+)\);)";
	const char* layout = R"((?:createIconLayout|ctCommonCreateLayout)\([^;{\n]*?("[^"]+")\))";
	const char* wizardArea = R"(("profile/wizard/[a-z/]+"))";
	const char* image = R"(("[A-Za-z0-9_]+\.png"))";
	const char* part = R"(("(?:elm|touch|copy|main|sub|image|favor)\.[a-z0-9._]+"))";
	AskedNames names;
	readSources({"src", "common", "host"}, [&](const std::string& dir, const std::string& text) {
		collect(text, style, names.styles);
		collect(text, styleDefinition, names.styles);
		collect(text, itemClass, names.styles);
		collect(text, layout, names.layouts);
		collect(text, wizardArea, names.layouts);
		collect(text, image, names.images);
		for (const std::string& file : captures(text, R"re("contacts/([a-z_]+\.edj)")re"))
			names.files.insert(file);
		if (dir == "src")
			collect(text, part, names.parts);
	});
	return names;
}

// A buffer canvas to load groups into.
struct EdjeCanvas {
	Ecore_Evas* ee = ecore_evas_buffer_new(360, 640);
	~EdjeCanvas() { ecore_evas_free(ee); }

	// A new edje object showing the group (the canvas owns it), or null.
	Evas_Object* load(const std::string& file, const std::string& group)
	{
		Evas_Object* obj = edje_object_add(ecore_evas_get(ee));
		if (!edje_object_file_set(obj, edjePath(file).c_str(), group.c_str())) {
			evas_object_del(obj);
			return nullptr;
		}
		evas_object_resize(obj, 360, 200);
		return obj;
	}
};

std::string item(const std::string& style, const char* kind = "item")
{
	return std::string("elm/genlist/") + kind + "/" + style + "/default";
}

const bool eflRegistered = ct::test::EflEnvironment::registerOnce();

} // namespace

TEST(ThemeGroups, EveryStyleGroupImageAndPartTheCodeNamesExists)
{
	AskedNames asked = scanSources();
	ASSERT_GE(asked.styles.size(), 8u) << "the scan no longer finds the item styles";
	ASSERT_GE(asked.layouts.size(), 5u);
	ASSERT_GE(asked.parts.size(), 10u);
	ASSERT_GE(asked.files.size(), 3u);

	for (const std::string& file : asked.files) {
		Eina_List* groups = edje_file_collection_list(edjePath(file).c_str());
		EXPECT_NE(groups, nullptr) << file << " is missing or empty";
		edje_file_collection_list_free(groups);
	}
	EdjeCanvas canvas;
	std::vector<Evas_Object*> loaded;
	for (const std::string& style : asked.styles) {
		Evas_Object* row = canvas.load("detail_layout.edj", item(style));
		if (!row)
			row = canvas.load("contacts.edj", item(style));
		EXPECT_NE(row, nullptr) << "item style " << style;
		if (row)
			loaded.push_back(row);
		// Compress-mode and odd rows look the style up under these names too.
		for (const char* kind : {"item_odd", "item_compress", "item_compress_odd"}) {
			EXPECT_TRUE(edje_file_group_exists(edjePath("detail_layout.edj").c_str(), item(style, kind).c_str())
				|| edje_file_group_exists(edjePath("contacts.edj").c_str(), item(style, kind).c_str()))
				<< item(style, kind);
		}
	}
	for (const std::string& group : asked.layouts) {
		Evas_Object* layout = canvas.load("detail_layout.edj", group);
		if (!layout) // the edit form's layouts live in contacts.edj
			layout = canvas.load("contacts.edj", group);
		EXPECT_NE(layout, nullptr) << "layout " << group;
		if (layout)
			loaded.push_back(layout);
	}
	// Title-bar parts belong to the naviframe item of the light theme, the
	// indicator area to the window's base layout.
	for (const char* group : {"elm/naviframe/item/basic/default", "elm/layout/application/default"}) {
		Evas_Object* obj = canvas.load("light.edj", group);
		EXPECT_NE(obj, nullptr) << group;
		if (obj)
			loaded.push_back(obj);
	}
	// The entries' guide text is a part of the toolkit's own entry theme.
	asked.parts.erase("elm.guide");
	for (const std::string& part : asked.parts) {
		bool found = false;
		for (Evas_Object* obj : loaded) // "sub.name" names the numbered parts sub.name1...
			found = found || edje_object_part_exists(obj, part.c_str())
				|| edje_object_part_exists(obj, (part + "1").c_str());
		EXPECT_TRUE(found) << "part " << part;
	}
	for (const auto& entry : std::filesystem::directory_iterator(sourceRoot() + "/res/images"))
		asked.images.insert(entry.path().filename().string());
	for (const std::string& image : asked.images) {
		EXPECT_TRUE(edje_file_group_exists(edjePath("image_layout.edj").c_str(), image.c_str())) << image;
		EXPECT_TRUE(ecore_file_exists((buildResDir() + "/images/" + image).c_str())) << image;
	}
}

// The widget styles the code names (widget style setters, styled buttons and
// toolbars, naviframe item styles).
std::set<std::string> scanWidgetStyles()
{
	const char* const patterns[] = {R"re(elm_object_style_set\([^,;]+, "([^"]+)"\))re",
		R"re((?:uxt_button_add|uxt_toolbar_add|ctCommonCreateButton)\([^,;]+, "([^"]+)")re",
		R"re(elm_naviframe_item_push\([^;]*, "([^"]+)"\);)re"};
	std::set<std::string> styles;
	readSources({"src", "common", "framework", "host"}, [&](const std::string&, const std::string& text) {
		for (const char* pattern : patterns)
			for (const std::string& style : captures(text, pattern))
				styles.insert(style);
	});
	return styles;
}

// The groups of the files the toolkit looks in: the light overlay, the
// screens' theme files (added as extensions) and the toolkit's own theme.
std::vector<std::string> themeGroups()
{
	std::vector<std::string> files = {edjePath("light.edj"), edjePath("contacts.edj"), edjePath("detail_layout.edj")};
	if (const char* system = elm_theme_list_item_path_get("default", nullptr))
		files.push_back(system);
	std::vector<std::string> groups;
	for (const std::string& file : files) {
		Eina_List* list = edje_file_collection_list(file.c_str());
		for (Eina_List* l = list; l; l = eina_list_next(l))
			groups.emplace_back(static_cast<const char*>(eina_list_data_get(l)));
		edje_file_collection_list_free(list);
	}
	return groups;
}

// A widget whose style is missing falls back to the default look. The
// toolkit loads the style under the widget's group ("elm/button/base/circle",
// "elm/naviframe/item/basic/default").
TEST(ThemeGroups, EveryWidgetStyleTheCodeNamesExists)
{
	const std::set<std::string> asked = scanWidgetStyles();
	ASSERT_GE(asked.size(), 5u) << "the scan no longer finds the widget styles";
	const std::vector<std::string> groups = themeGroups();
	for (const std::string& style : asked) {
		if (style == "more/default") // the more menu keeps the toolkit's own context-popup look
			continue;
		bool found = std::any_of(groups.begin(), groups.end(), [&](const std::string& group) {
			return group.find("/" + style + "/") != std::string::npos
				|| (group.size() > style.size() && group.compare(group.size() - style.size() - 1, std::string::npos, "/" + style) == 0);
		});
		EXPECT_TRUE(found) << "no group for the style \"" << style << "\" the code names";
	}
}
