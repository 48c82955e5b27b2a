/*
 * Registers a store change callback for one view uri and removes it in stop or the destructor.
 * m_listening means stop removes only what was added, and it is safe to call twice. The uri
 * pointer is kept, not copied.
 */
#include "StoreChangeListener.h"

#include "ContactsDebug.h"

namespace ct::demo {

StoreChangeListener::StoreChangeListener(const char* uri, contacts_db_changed_cb callback, void* data)
	: m_uri(uri)
	, m_callback(callback)
	, m_data(data)
{
	int err = contacts_db_add_changed_cb(m_uri, m_callback, m_data);
	if (err == CONTACTS_ERROR_NONE)
		m_listening = true;
	else
		WFAILED("contacts_db_add_changed_cb", err);
}

StoreChangeListener::~StoreChangeListener()
{
	stop();
}

void StoreChangeListener::stop()
{
	if (m_listening)
		contacts_db_remove_changed_cb(m_uri, m_callback, m_data);
	m_listening = false;
}

} // namespace ct::demo
