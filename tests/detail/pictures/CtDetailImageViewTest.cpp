// The full-screen picture view, headless: the default picture, broken
// picture files, pages and the page shown first, and the detail screen's
// picture row opening it.
#include "PictureScreenTest.h"

#include "ContactsDetails.h"
#include "CtDetailData.h"
#include "CtDetailImageView.h"
#include "CtDetailView.h"
#include "CtDetailViewGenlistItem.h"
#include "CtMyProfileDetailData.h"

#include <vconf.h>

#include <fstream>

using namespace ct::test;

namespace {

// Reads the page index's letters in order by looking up the items whose data is 1, 2, 3 and so on.
// The loop stops at the first number with no item, so labels come out only for a run of items
// whose data is their position plus one.
std::vector<std::string> indexLabels(Evas_Object* index)
{
	std::vector<std::string> labels;
	for (int i = 0; Elm_Object_Item* item = elm_index_item_find(index, reinterpret_cast<void*>(intptr_t(i + 1))); ++i)
		labels.push_back(elm_index_item_letter_get(item));
	return labels;
}

std::string selectedLabel(Evas_Object* index)
{
	Elm_Object_Item* item = elm_index_selected_item_get(index, 0);
	return item ? elm_index_item_letter_get(item) : "<none>";
}

// Files of the shown Elm_Image widgets drawn inside `root` (anywhere when
// null), top-most first.
std::vector<std::string> shownFiles(ScreenHarness& screen, Evas_Object* root = nullptr)
{
	std::vector<std::string> files;
	for (Evas_Object* image : screen.findWidgets("Elm_Image")) {
		const char* file = nullptr;
		elm_image_file_get(image, &file, nullptr);
		// With no root every image counts. Otherwise the chain of smart parents is climbed until
		// root is met or the chain ends.
		bool inside = !root;
		for (Evas_Object* o = image; o && !inside; o = evas_object_smart_parent_get(o))
			inside = o == root;
		// Images without a file, or hidden ones, are left out.
		if (file && inside && evas_object_visible_get(image))
			files.push_back(file);
	}
	return files;
}

} // namespace

class CtDetailImageViewTest : public PictureScreenTest {
protected:
	// A profile is stored only when pictures are given, so an empty list opens the profile that is
	// already stored. The second test relies on this to store once and open several times. The
	// view opens at page `page`.
	CtDetailImageView* showProfile(const std::vector<std::pair<std::string, int>>& pictures, int page)
	{
		if (!pictures.empty()) {
			contacts_record_h profile = newProfile("Me");
			addProfilePictures(profile, pictures);
			storeProfile(profile);
		}
		// The view gets a pointer to this data; each call replaces it, which frees the data of the
		// previous call.
		m_data = std::make_unique<CtMyProfileDetailData>();
		auto* view = new CtDetailImageView(m_data.get(), true, page);
		EXPECT_TRUE(m_screen->push(view));
		m_screen->pumpUntilIdle();
		return view;
	}

	std::unique_ptr<CtMyProfileDetailData> m_data;
};

TEST_F(CtDetailImageViewTest, WithoutTwoPicturesThatLoadTheViewShowsOneWithoutPager)
{
	// The setting that names the default picture's file.
	const char* setting = "db/deco-contact-image-editor/contact_default_image_path";
	std::string custom = writePicture("custom-default.png", 200, 80, 40);
	std::string good = writePicture("good.png", 20, 120, 200);
	std::string text = m_dir.file("notes.png");
	// A file with a picture's name but text inside, so it can't load.
	std::ofstream(text) << "not a picture";
	// The shown picture: empty for the theme's default picture.
	struct Case { std::string setting; std::vector<std::pair<std::string, int>> pictures; std::string shown; };
	// Traced: a custom default setting shows that file. An empty or missing default falls back to
	// the theme's picture. The last three cases each have exactly one picture that loads (good),
	// so each shows it alone. The other two files in them are missing or unreadable.
	const Case cases[] = {{custom, {}, custom}, {"", {}, ""}, {"/no/such/default.png", {}, ""}, {"", {{good, 1}}, good},
		{"", {{good, 1}, {m_dir.file("gone.png"), 2}, {text, 3}}, good}, {"", {{text, 1}, {good, 2}}, good}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.setting + " " + std::to_string(c.pictures.size()));
		vconf_set_str(setting, c.setting.c_str());
		CtDetailImageView* view = showProfile(c.pictures, 0);
		EXPECT_EQ(nullptr, view->getPager());
		EXPECT_EQ(nullptr, view->getPageIndex());
		std::vector<std::string> files = shownFiles(*m_screen);
		ASSERT_EQ(1u, files.size());
		// The theme's default picture is recognised by its image_layout.edj path.
		EXPECT_TRUE(c.shown.empty() ? files[0].find("image_layout.edj") != std::string::npos : files[0] == c.shown) << files[0];
		m_screen->sendBackKey();
		EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
		// The profile is removed so the next case starts with no pictures.
		contacts_db_delete_record(_contacts_my_profile._uri, m_data->getPersonId());
	}
	// Clears the setting so later tests see the theme default again.
	vconf_set_str(setting, "");
}

TEST_F(CtDetailImageViewTest, PagesAreLabelledWithThePictureOrdersAndOpenAtTheAskedPage)
{
	struct Case { int page; int shown; const char* selected; };
	// Traced: page 2 shows the third picture, labelled "4" by its order. Page 1 shows "2". Pages 7
	// and -1 are out of range and open at page 0, labelled "1".
	const Case cases[] = {{2, 2, "4"}, {1, 1, "2"}, {7, 0, "1"}, {-1, 0, "1"}};
	contacts_record_h profile = newProfile("Me");
	addProfilePictures(profile, {{writePicture("a.png", 250, 200, 0), 1}, {writePicture("b.png", 0, 160, 160), 2},
		{writePicture("c.png", 120, 0, 160), 4}});
	// Stored once; every case opens it through showProfile with no pictures.
	storeProfile(profile);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.page);
		CtDetailImageView* view = showProfile({}, c.page);
		ASSERT_NE(nullptr, view->getPager());
		EXPECT_EQ((std::vector<std::string>{"1", "2", "4"}), indexLabels(view->getPageIndex()));
		int page = -1;
		elm_scroller_current_page_get(view->getPager(), &page, nullptr);
		EXPECT_EQ(c.shown, page);
		EXPECT_EQ(c.selected, selectedLabel(view->getPageIndex()));
		if (c.page == -1) {
			// A swipe to the third page selects the item of the picture it shows.
			elm_scroller_page_show(view->getPager(), 2, 0);
			m_screen->pumpUntilIdle();
			EXPECT_EQ("4", selectedLabel(view->getPageIndex()));
		}
		// Waits only for idle before the next case pushes a new view.
		m_screen->sendBackKey();
		m_screen->pumpUntilIdle();
	}
}

// The picture view shows what the picture row shows, and nothing of it
// depends on the detail data, which is replaced when the person changes.
TEST_F(CtDetailImageViewTest, ThePictureViewShowsWhatTheDetailPictureRowShows)
{
	std::string first = writePicture("first.png", 200, 100, 0);
	std::string second = writePicture("second.png", 0, 100, 200);
	// The shown picture: empty for the default picture.
	struct Case { std::vector<std::pair<std::string, int>> pictures; std::string shown; std::vector<std::string> pages; };
	// Traced: a single picture of order 2 leaves the default picture shown. Orders 1 and 3 show
	// the first picture without a pager. Orders 1 and 2 give a pager labelled "1" and "2".
	const Case cases[] = {{{{second, 2}}, "", {}}, {{{first, 1}, {second, 3}}, first, {}},
		{{{first, 1}, {second, 2}}, first, {"1", "2"}}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.pictures.size());
		contacts_record_h contact = newContact(0, "Pia");
		for (const auto& [path, order] : c.pictures)
			addImage(contact, path.c_str(), order);
		int personId = personOf(store(contact));
		auto* detail = static_cast<CtDetailView*>(createCtDetailView(personId, nullptr));
		ASSERT_TRUE(m_screen->push(detail));
		ASSERT_TRUE(m_screen->pumpUntil([detail] { return !detail->isBuildingRows(); }));
		// The person's single multi-picture row.
		auto rows = ScreenHarness::rowsWhere<CtDetailViewGenlistItem>(detail->getGenlist(),
			[](CtDetailViewGenlistItem* row) { return row->getItemType() == DETAIL_ITEM_MULTI_IMAGE; });
		ASSERT_EQ(1u, rows.size());
		// The person's pictures or the default one, not the row's icons.
		std::vector<std::string> onRow;
		// Keeps only the person's pictures and the theme default among the images drawn on the
		// detail screen.
		for (const std::string& file : shownFiles(*m_screen, detail->getEvasObj()))
			if (file.find("image_layout.edj") != std::string::npos || file == first || file == second)
				onRow.push_back(file);
		ASSERT_FALSE(onRow.empty());
		// The first kept image is the default picture exactly when the case expects it.
		EXPECT_EQ(c.shown.empty(), onRow[0].find("image_layout.edj") != std::string::npos) << onRow[0];

		// Selecting the picture row puts the picture view above the detail screen.
		ScreenHarness::selectItem(rows[0]->getElmObjectItem());
		ASSERT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 2; }));
		auto* pictures = dynamic_cast<CtDetailImageView*>(m_screen->topView());
		ASSERT_NE(nullptr, pictures);
		m_screen->pumpUntilIdle();
		EXPECT_FALSE(pictures->isMyProfile());
		if (c.pages.empty()) {
			EXPECT_EQ(1u, onRow.size());
			EXPECT_EQ(nullptr, pictures->getPager());
			EXPECT_EQ(std::vector<std::string>{onRow[0]}, shownFiles(*m_screen, pictures->getEvasObj()));
		} else {
			ASSERT_NE(nullptr, pictures->getPager());
			EXPECT_EQ(c.pages, indexLabels(pictures->getPageIndex()));
			// The person is deleted while the paged view is open; 0.3 seconds let the change reach
			// both screens.
			contacts_db_delete_record(_contacts_person._uri, personId);
			m_screen->pumpFor(0.3);
		}
		m_screen->sendBackKey();
		// The deletion may already have closed screens. Back is pressed once more only if a screen
		// is still left.
		ASSERT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() <= 1; }));
		if (m_screen->viewCount() > 0)
			m_screen->sendBackKey();
		ASSERT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
		// Removes the person of cases that did not delete it above.
		contacts_db_delete_record(_contacts_person._uri, personId);
	}
}
