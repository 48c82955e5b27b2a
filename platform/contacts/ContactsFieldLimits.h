// The longest texts a contact's fields take when they are typed in: a
// field of text is held to 1000 characters. Texts that come in other ways
// (vCard import) are held to the same, so that every stored field can be
// shown and edited.
#pragma once

#include <cstddef>
#include <string>

namespace ct::contacts {

class ContactsFieldLimits {
public:
	static constexpr size_t kTextChars = 1000;

	// The most characters the property takes; 0 when it has no limit.
	static size_t maxChars(unsigned propertyId);
	// How many bytes of the UTF-8 `text` its first `chars` characters take
	// (all of it when it is shorter).
	static size_t bytesOfChars(const std::string& text, size_t chars);
};

} // namespace ct::contacts
