// Listens to changes of one view of the store for as long as it lives.
#pragma once

#include <contacts.h>

namespace ct::demo {

class StoreChangeListener {
public:
	StoreChangeListener(const char* uri, contacts_db_changed_cb callback, void* data);
	~StoreChangeListener();
	StoreChangeListener(const StoreChangeListener&) = delete;
	StoreChangeListener& operator=(const StoreChangeListener&) = delete;

	// Stops listening before the listener goes (a view's onDestroy).
	void stop();

private:
	const char* m_uri;
	contacts_db_changed_cb m_callback;
	void* m_data;
	bool m_listening = false;
};

} // namespace ct::demo
