// The toolkit's smart objects that clip their members (every edje object,
// and so every layout, button and list row) keep a small record of their
// clipper. The canvas release this library runs on (1.26) drops that record
// when such an object is deleted instead of freeing it: 16 bytes per object,
// about 1.5 kB each time a detail screen is opened and closed, which a phone
// that keeps the contacts application running for weeks never gets back.
// This frees the dropped records of an object tree as it is deleted.
//
// It acts only on that release, only on edje objects and scroller pans, and
// only on a record that still names the object's canvas and clipper and
// that the toolkit no longer points to once the object is freed. The
// sanitizer build's tests check on the installed toolkit that such a record
// is indeed still allocated at that point, so a toolkit that starts freeing
// it fails the tests instead of freeing it twice.
#pragma once

#include <Elementary.h>

namespace ct::platform {

class ClippedSmartData {
public:
	// Frees, as each object under `root` (its members and what it owns, and
	// `root` itself) is freed, the clipper record the toolkit forgot. Does
	// nothing on a toolkit that does not forget it, and for objects whose
	// smart data is their own.
	static void reclaimOnDelete(Evas_Object* root);
	// The same for `root` and for every object that becomes part of it from
	// now on, whenever each is deleted (a naviframe page with its title
	// buttons, list rows and their contents replaced while it is shown).
	static void reclaimFromNowOn(Evas_Object* root);
	// Whether this toolkit forgets the records (and so reclaimOnDelete acts).
	static bool isNeeded();
};

} // namespace ct::platform
