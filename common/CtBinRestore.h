#ifndef _CT_BIN_RESTORE_H_
#define _CT_BIN_RESTORE_H_

#include <Evas.h>

#include <functional>
#include <string>

// Puts a person of the recently-deleted bin back. A SIM person whose card is
// missing, off or full is not restored at once: a question on the window
// says so and offers to keep the person on the phone. The other screens hear
// of the restore as of any new person. Main loop only.
class CtBinRestore {
public:
	// Gets the restored person's id.
	using RestoredHandler = std::function<void(int personId)>;

	// `name` is the person's shown name, for the question.
	CtBinRestore(int entryId, std::string name, RestoredHandler onRestored = nullptr);

	// Restores, or asks on the window of `anyObject` first; a failure is
	// posted as a status message. Returns the store's result
	// (CONTACTS_ERROR_SIM_UNAVAILABLE: asked).
	int run(Evas_Object* anyObject) const;

private:
	int __restore(bool onPhone) const;
	void __askToKeepOnPhone(Evas_Object* window) const;

	int m_entryId;
	std::string m_name;
	RestoredHandler m_onRestored;
};

#endif
