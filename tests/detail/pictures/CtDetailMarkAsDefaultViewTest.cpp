// The mark-as-default view, headless: which groups and rows a person of
// linked contacts gets, the Done button following real changes only, what
// Done writes and a contact unlinked while the view is open.
#include "PictureScreenTest.h"

#include "CtDetailData.h"
#include "CtDetailMarkAsDefaultView.h"

using namespace ct::test;

namespace {

using Row = CtDetailMarkAsDefaultItem;

// The id the store marks as the person's default for `property`. It stays 0 when the call sets
// nothing.
int defaultProperty(contacts_person_property_e property, int personId)
{
	int id = 0;
	contacts_person_get_default_property(property, personId, &id);
	return id;
}

// Store id of the contact's first image, to compare with the person's default picture.
int firstImageId(int contactId)
{
	contacts_record_h contact = nullptr;
	contacts_db_get_record(_contacts_contact._uri, contactId, &contact);
	contacts_record_h image = nullptr;
	contacts_record_get_child_record_at_p(contact, _contacts_contact.image, 0, &image);
	int id = 0;
	contacts_record_get_int(image, _contacts_image.id, &id);
	contacts_record_destroy(contact, true);
	return id;
}

} // namespace

class CtDetailMarkAsDefaultViewTest : public PictureScreenTest {
protected:
	// Ann (phone, two pictures), Ben (account book, one picture) and, when
	// asked, Cid (phone, no picture), linked into Ann's person.
	int storeLinkedPerson(bool withCid = false)
	{
		m_bookId = addAddressbook("Work", 0, 1, "Google");
		contacts_record_h ann = newContact(0, "Ann");
		addImage(ann, writePicture("ann-1.png", 220, 60, 60).c_str(), 1);
		addImage(ann, writePicture("ann-2.png", 60, 220, 60).c_str(), 2);
		m_annId = store(ann);
		contacts_record_h ben = newContact(m_bookId, "Ben");
		addImage(ben, writePicture("ben.png", 60, 60, 220).c_str(), 1);
		m_benId = store(ben);
		std::vector<int> ids = {m_annId, m_benId};
		if (withCid) {
			m_cidId = store(newContact(0, "Cid"));
			ids.push_back(m_cidId);
		}
		// Ann comes first, and the tests expect her to be the person's default name contact.
		return linkContacts(ids);
	}

	CtDetailMarkAsDefaultView* show(int personId)
	{
		// The view gets a pointer to this data; a new show() replaces it and frees the old data.
		m_data = std::make_unique<CtDetailData>(personId);
		auto* view = new CtDetailMarkAsDefaultView(m_data.get());
		EXPECT_TRUE(m_screen->push(view));
		m_screen->pumpUntilIdle();
		return view;
	}

	// The rows of one group, picture or name, in list order.
	static std::vector<Row*> rows(CtDetailMarkAsDefaultView* view, Row::Kind kind)
	{
		return ScreenHarness::rowsWhere<Row>(view->getGenlist(), [kind](Row* row) { return row->getEntry().kind == kind; });
	}

	bool doneEnabled(CtDetailMarkAsDefaultView* view) { return !ScreenHarness::isDisabled(view->getDoneButton()); }

	std::unique_ptr<CtDetailData> m_data;
	int m_bookId = 0;
	int m_annId = 0;
	int m_benId = 0;
	int m_cidId = 0;
};

TEST_F(CtDetailMarkAsDefaultViewTest, DoneFollowsRealChangesOnlyInEitherGroupAndCancelAndBackWriteNothing)
{
	int personId = storeLinkedPerson();
	CtDetailMarkAsDefaultView* view = show(personId);
	// Ann's and Ben's name rows are names[0] and names[1].
	auto pictures = rows(view, Row::Kind::Picture);
	auto names = rows(view, Row::Kind::Name);
	ASSERT_EQ(2u, pictures.size());
	ASSERT_EQ(2u, names.size());
	struct Step { Row* row; bool enabled; };
	// The current default again is no change; the third from the end: the name still differs.
	const Step steps[] = {{pictures[0], false}, {names[1], true}, {names[0], false}, {pictures[1], true},
		{names[1], true}, {pictures[0], true}, {names[0], false}};
	// Traced: after the seventh step every choice equals the stored default again, so Done is off.
	// Done stays on whenever either group differs, as after the sixth step.
	for (const Step& step : steps) {
		ScreenHarness::selectItem(step.row->getElmObjectItem());
		m_screen->pumpUntilIdle();
		EXPECT_EQ(step.enabled, doneEnabled(view)) << step.row->getEntry().text1 << " " << step.row->getEntry().index;
	}
	// A name change, then Cancel or back: the stored default name stays Ann. The view is shown
	// again for the next pass.
	for (bool useCancel : {true, false}) {
		ScreenHarness::selectItem(rows(view, Row::Kind::Name)[1]->getElmObjectItem());
		if (useCancel)
			EXPECT_TRUE(ScreenHarness::click(m_screen->findButton("Cancel")));
		else
			m_screen->sendBackKey();
		EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
		EXPECT_EQ(m_annId, defaultProperty(CONTACTS_PERSON_PROPERTY_NAME_CONTACT, personId));
		view = show(personId);
	}
}

TEST_F(CtDetailMarkAsDefaultViewTest, DoneWritesOnlyTheChangedChoiceAndCloses)
{
	int personId = storeLinkedPerson();
	// Kept so the test can prove the untouched picture choice is not written.
	int pictureBefore = defaultProperty(CONTACTS_PERSON_PROPERTY_IMAGE, personId);
	CtDetailMarkAsDefaultView* view = show(personId);
	ScreenHarness::selectItem(rows(view, Row::Kind::Name)[1]->getElmObjectItem());
	ASSERT_TRUE(ScreenHarness::click(view->getDoneButton()));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
	// The store is reopened so the reads below come from what Done stored.
	reopenStore();
	EXPECT_EQ(m_benId, defaultProperty(CONTACTS_PERSON_PROPERTY_NAME_CONTACT, personId));
	EXPECT_EQ(pictureBefore, defaultProperty(CONTACTS_PERSON_PROPERTY_IMAGE, personId));

	// Ben now names the person and shows his picture; Ann's is chosen back.
	view = show(personId);
	// Both groups now open with their second row selected.
	EXPECT_EQ(1, view->getSelectedNameIndex());
	EXPECT_EQ(1, view->getSelectedPictureIndex());
	ScreenHarness::selectItem(rows(view, Row::Kind::Picture)[0]->getElmObjectItem());
	ASSERT_TRUE(ScreenHarness::click(view->getDoneButton()));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
	// Ann's first image becomes the default picture again, while the name choice written earlier
	// stays Ben.
	EXPECT_EQ(firstImageId(m_annId), defaultProperty(CONTACTS_PERSON_PROPERTY_IMAGE, personId));
	EXPECT_EQ(m_benId, defaultProperty(CONTACTS_PERSON_PROPERTY_NAME_CONTACT, personId));
}

TEST_F(CtDetailMarkAsDefaultViewTest, ContactUnlinkedWhileOpenIsNotWrittenAndTheScreenCloses)
{
	int personId = storeLinkedPerson(true);
	CtDetailMarkAsDefaultView* view = show(personId);
	auto names = rows(view, Row::Kind::Name);
	ASSERT_EQ(3u, names.size());
	// Cid's name and the second picture row are chosen before Cid is unlinked.
	ScreenHarness::selectItem(names[2]->getElmObjectItem());
	ScreenHarness::selectItem(rows(view, Row::Kind::Picture)[1]->getElmObjectItem());
	int cidPerson = 0;
	// The unlink runs in this process; cidPerson receives the id of the person Cid now forms
	// alone.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_unlink_contact(personId, m_cidId, &cidPerson));
	m_data.reset(); // the screen below replaces its data on a change
	ASSERT_TRUE(ScreenHarness::click(view->getDoneButton()));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
	// Cid is no longer part of the person, so his name choice is not written and Ann remains.
	EXPECT_EQ(m_annId, defaultProperty(CONTACTS_PERSON_PROPERTY_NAME_CONTACT, personId));
	// The picture the user chose is still the person's: it is written.
	EXPECT_EQ(firstImageId(m_benId), defaultProperty(CONTACTS_PERSON_PROPERTY_IMAGE, personId));
}
