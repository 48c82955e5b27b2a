/*
 * Defines the shared helpers of the row tests. usageRecords filters the recorded usage log by
 * feature. The RowTest methods connect to the contacts service and push a host view with launch
 * recording before each test, and release them afterwards, ending with the disconnect.
 */
#include "RowTestSupport.h"

#include <Edje.h>

namespace ct::test {

std::vector<usagelog::Record> usageRecords(const std::string& feature)
{
	std::vector<usagelog::Record> out;
	for (const usagelog::Record& record : usagelog::records())
		if (record.feature == feature)
			out.push_back(record);
	return out;
}

void RowTest::SetUp()
{
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
	m_screen = std::make_unique<ScreenHarness>();
	m_view = new RowHostView();
	ASSERT_TRUE(m_screen->push(m_view));
	m_launches = new LaunchRecorder();
}

void RowTest::TearDown()
{
	delete m_launches;
	m_screen.reset();
	m_data.clear();
	contacts_disconnect();
}

Elm_Object_Item* RowTest::show(CtDetailViewGenlistItem* row)
{
	Elm_Object_Item* item = m_view->append(row);
	// Pumping until idle lets the list realise the item, so its parts can be read at once.
	m_screen->pumpUntilIdle();
	return item;
}

void RowTest::tapIcon(Evas_Object* layout, const char* touchPart, const char* signal)
{
	ASSERT_NE(nullptr, layout);
	elm_layout_signal_emit(layout, signal, touchPart);
	// Processing the pending signal now makes the tap take effect before the caller checks what it
	// launched.
	edje_object_message_signal_process(elm_layout_edje_get(layout));
}

} // namespace ct::test
