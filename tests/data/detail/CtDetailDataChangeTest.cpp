// Change detection: which database changes reach the detail data's listener.
#include "CtDetailData.h"
#include "DetailTestStore.h"

using namespace ct::test;

namespace {

// The watched person is two linked phone contacts, Alpha and Beta. A separate person, Stranger,
// supplies a contact whose changes must never count. settle(0.3) drains the notifications from
// this setup before the data object and its listener exist, so every test starts counting from
// zero.
class CtDetailDataChangeTest : public StoreTest {
protected:
	void SetUp() override
	{
		StoreTest::SetUp();
		m_contactA = store(newContact(0, "Alpha"));
		m_contactB = store(newContact(0, "Beta"));
		m_personId = linkContacts({m_contactA, m_contactB});
		m_otherPerson = addSimplePerson("Stranger", &m_otherContact);
		settle(0.3);
		m_data = std::make_unique<CtDetailData>(m_personId);
		m_data->attachListener(&m_listener);
	}
	void TearDown() override
	{
		m_data.reset();
		StoreTest::TearDown();
	}

	// Waits up to 2 s for the count to pass `before`, then keeps pumping for the default settle
	// time so any duplicate notification also lands. The caller compares the total with an exact
	// number, so a change reported twice fails the test.
	size_t callsAfterSettling(size_t before = 0)
	{
		pumpUntil([this, before] { return m_listener.uris.size() > before; }, 2.0);
		settle();
		return m_listener.uris.size();
	}

	RecordingListener m_listener;
	std::unique_ptr<CtDetailData> m_data;
	SignalRecorder m_signals;
	int m_contactA = 0, m_contactB = 0, m_personId = 0, m_otherPerson = 0, m_otherContact = 0;
};

} // namespace

TEST_F(CtDetailDataChangeTest, EachChangeOfThePersonNotifiesOnce)
{
	// A change to either linked contact counts as a change of the person and arrives with the
	// person view URI.
	addNumberToStoredContact(m_contactB, "777");
	EXPECT_EQ(1u, callsAfterSettling());
	EXPECT_EQ(_contacts_person._uri, m_listener.uris.front());
	// The remembered version moved on: an unrelated change stays quiet now.
	addNumberToStoredContact(m_otherContact, "888");
	settle();
	EXPECT_EQ(1u, m_listener.uris.size());

	// Whichever contact currently gives the name, switch to the other one; the reload must report
	// the new name contact.
	int other = m_data->getNameContactId() == m_contactA ? m_contactB : m_contactA;
	ASSERT_EQ(CONTACTS_ERROR_NONE,
		contacts_person_set_default_property(CONTACTS_PERSON_PROPERTY_NAME_CONTACT, m_personId, other));
	EXPECT_EQ(2u, callsAfterSettling(1));
	EXPECT_EQ(other, m_data->getNameContactId());

	// The moved contact is not among the remembered ones: only the person's
	// change marker tells that the person changed.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_link_person(m_personId, m_otherPerson));
	// Linking Stranger's person in is a third change, reported once.
	EXPECT_EQ(3u, callsAfterSettling(2));
}

TEST_F(CtDetailDataChangeTest, UnrelatedContactsAndPhoneLogChangesDoNotNotify)
{
	contacts_record_h log = nullptr;
	contacts_record_create(_contacts_phone_log._uri, &log);
	contacts_record_set_str(log, _contacts_phone_log.address, "555");
	contacts_record_set_int(log, _contacts_phone_log.log_type, CONTACTS_PLOG_TYPE_VOICE_INCOMING);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_insert_record(log, nullptr));
	contacts_record_destroy(log, true);
	// Waiting for the registry's phone-log signal shows the log insert has been processed before
	// the contact changes follow. The listener must still hear none of them.
	EXPECT_TRUE(pumpUntil([this] { return m_signals.count(CT_REGISTRY_KEY_PHONELOG_CHANGED) == 1; }));
	addNumberToStoredContact(m_otherContact, "555");
	addSimplePerson("Newcomer");
	// Adding a new person and deleting an unrelated one are both outside the watched person.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, m_otherPerson));
	settle(1.0);
	EXPECT_TRUE(m_listener.uris.empty());
}

TEST_F(CtDetailDataChangeTest, ListenerMayDeleteTheDataInsideItsCallback)
{
	// The callback destroys the data object that is calling it. The first change must still count
	// exactly once, and the second must reach no one.
	m_listener.onChange = [this] { m_data.reset(); };
	addNumberToStoredContact(m_contactA, "123");
	EXPECT_EQ(1u, callsAfterSettling());
	EXPECT_EQ(nullptr, m_data);
	addNumberToStoredContact(m_contactA, "456");
	settle();
	EXPECT_EQ(1u, m_listener.uris.size());
}

TEST_F(CtDetailDataChangeTest, GalEntryMissingPersonNullAndDetachedListenersHearNothing)
{
	// Attaching null leaves the earlier listener attached: the first change below still reaches
	// m_listener, and only detachListener silences it.
	m_data->attachListener(nullptr);
	CtGalSearchData entry = {nullptr, nullptr, "Gal", "1", nullptr, nullptr, nullptr, nullptr};
	CtDetailData gal(&entry);
	RecordingListener galListener;
	gal.attachListener(&galListener);
	// Person id 0 names no person, so this object has nothing to watch, like the GAL entry.
	CtDetailData nobody(0);
	RecordingListener nobodyListener;
	nobody.attachListener(&nobodyListener);

	addNumberToStoredContact(m_contactA, "2");
	EXPECT_EQ(1u, callsAfterSettling());
	EXPECT_TRUE(galListener.uris.empty());
	EXPECT_TRUE(nobodyListener.uris.empty());
	m_data->detachListener();
	addNumberToStoredContact(m_contactA, "321");
	settle();
	EXPECT_EQ(1u, m_listener.uris.size());
}
