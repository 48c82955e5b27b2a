// The contacts service's connection for the length of one command.
#pragma once

#include <contacts.h>

namespace ct::ctl {

class Connection {
public:
	Connection() : m_status(contacts_connect()) {}
	~Connection()
	{
		if (m_status == CONTACTS_ERROR_NONE)
			contacts_disconnect();
	}
	Connection(const Connection&) = delete;
	Connection& operator=(const Connection&) = delete;
	int status() const { return m_status; }

private:
	int m_status;
};

} // namespace ct::ctl
