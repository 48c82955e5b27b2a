/*
 * Counts, for leak checks, the main-loop handles, store and settings listeners and prepared SQLite
 * statements that the project's own code holds, by defining those library functions under their
 * own names and forwarding each call to the next definition that dlsym(RTLD_NEXT) finds. A tracked
 * timer, idler, animator or job goes to the real add with a heap Handle as its data and a
 * trampoline as its callback, and the Handle is registered under the handle the real add returned.
 * The del wrappers and the trampoline unregister it again. Listener wrappers record an entry only
 * when the real call returns 0, and HandleCensus::now reads the registry sizes on demand.
 */
#include "HandleCensus.h"

#include <Ecore.h>
#include <contacts.h>
#include <app_preference.h>
#include <sqlite3.h>
#include <vconf.h>

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_map>

namespace ct::test {
namespace {

enum class Kind { Timer, Idler, Animator, Job };

// A main-loop handle made by our code, with the callback it runs.
struct Handle {
	// The brace initialisers in the add wrappers fill kind, task, job and data in this order; a
	// job sets job and leaves task null, the other kinds the reverse, which is how taskTrampoline
	// tells them apart.
	Kind kind;
	Ecore_Task_Cb task = nullptr;
	Ecore_Cb job = nullptr;
	const void* data = nullptr;
	// The key under which this Handle sits in handles(), set by track once the real add has
	// succeeded.
	void* ecoreHandle = nullptr;
	// Together with deleted, this lets a callback delete its own handle: forget only marks a
	// running Handle, and taskTrampoline frees it once the callback has returned.
	bool running = false;
	bool deleted = false;
};

// The registries live until the process ends (never destroyed), so that
// handles still open at exit are not taken for leaks.
template <class Registry, int kWhich = 0>
Registry& forever()
{
	// The kWhich parameter gives two registries of the same type, the store and the settings
	// Listeners, separate static objects.
	static auto* live = new Registry();
	return *live;
}

using Listeners = std::set<std::tuple<std::string, void*, void*>>;
auto& handles = forever<std::unordered_map<void*, Handle*>>;
auto& storeCallbacks = forever<Listeners, 0>;
auto& settingsListeners = forever<Listeners, 1>;
// Only keys are kept, so two listeners on one key count as one and unsetting that key removes
// both.
auto& preferenceListeners = forever<std::set<std::string>>;
// Statements are also prepared on worker threads.
auto& statementsLock = forever<std::mutex>;
auto& statements = forever<std::set<sqlite3_stmt*>>;

// Every listener of `key` that calls `cb`, whatever its data.
void forgetSettingsListener(const char* key, void* cb)
{
	// vconf_ignore_key_changed takes no data, so every entry with this key and callback goes at
	// once, e.g. both (k, cb, d1) and (k, cb, d2).
	Listeners& live = settingsListeners();
	for (auto it = live.begin(); it != live.end();)
		it = std::get<0>(*it) == key && std::get<1>(*it) == cb ? live.erase(it) : std::next(it);
}

void forget(Handle* h)
{
	// The map entry goes at once, so the count falls at delete time even when the Handle itself
	// must outlive a running callback.
	handles().erase(h->ecoreHandle);
	if (h->running)
		h->deleted = true;
	else
		delete h;
}

// Runs a handle's callback (a job's runs once) and forgets the handle once
// it is done or was deleted meanwhile.
Eina_Bool taskTrampoline(void* data)
{
	auto* h = static_cast<Handle*>(data);
	h->running = true;
	// A job returns nothing and is treated as returning EINA_FALSE, so it runs once and is then
	// forgotten.
	Eina_Bool again = h->task ? h->task(const_cast<void*>(h->data)) : (h->job(const_cast<void*>(h->data)), EINA_FALSE);
	h->running = false;
	// Deleted during its own callback: the real del has already run and forget has already erased
	// the map entry, so only the memory is left to free.
	if (h->deleted) {
		delete h;
		return ECORE_CALLBACK_CANCEL;
	}
	// A task that returns false is ended by the loop, so its Handle is forgotten here.
	if (!again)
		forget(h);
	return again;
}

// Adapts taskTrampoline to the job callback type, which returns nothing.
void jobTrampoline(void* data)
{
	taskTrampoline(data);
}

template <typename Add>
void* track(Handle* h, Add add)
{
	void* ecoreHandle = add(h);
	// The real add failed: nothing is registered and the Handle is freed.
	if (!ecoreHandle)
		delete h;
	else
		handles()[h->ecoreHandle = ecoreHandle] = h;
	return ecoreHandle;
}

template <typename Del>
void* untrack(void* ecoreHandle, Del del)
{
	// Handles this file never tracked, such as the toolkit's own, are passed straight to the real
	// del.
	auto it = handles().find(ecoreHandle);
	if (it == handles().end())
		return del(ecoreHandle);
	Handle* h = it->second;
	// The data is read before forget, which may free h.
	const void* data = h->data;
	del(ecoreHandle);
	forget(h);
	// The real del returns the data it was given, which is the Handle; the caller gets back its
	// own data instead.
	return const_cast<void*>(data);
}

// Whether the code that called us is the project's: this program or one of
// its layer libraries, not the toolkit.
bool calledByOurCode(void* returnAddress)
{
	// Resolved once: the path of the object that holds this function.
	static const std::string program = [] {
		Dl_info self{};
		dladdr(reinterpret_cast<void*>(&calledByOurCode), &self);
		return std::string(self.dli_fname ? self.dli_fname : "");
	}();
	Dl_info info{};
	if (!dladdr(returnAddress, &info) || !info.dli_fname)
		return false;
	std::string file = info.dli_fname;
	// A caller counts as ours when its object is that same file or its path contains "/libct-".
	return file == program || file.find("/libct-") != std::string::npos;
}

template <typename Function>
Function real(const char* name)
{
	// RTLD_NEXT finds the next definition after this object, the library's function, so a wrapper
	// does not call itself.
	return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Being a static local, each wrapper looks up its real function once.
#define CT_REAL(name) static const auto real_##name = ct::test::real<decltype(&name)>(#name)
// Expanded inside a wrapper, this is the address the wrapper returns to, so the test is about the
// wrapper's caller.
#define CT_OURS ct::test::calledByOurCode(__builtin_return_address(0))

long countOf(Kind kind)
{
	long n = 0;
	for (const auto& [ecoreHandle, h] : handles())
		n += h->kind == kind;
	return n;
}

long statementCount()
{
	std::lock_guard<std::mutex> hold(statementsLock());
	return static_cast<long>(statements().size());
}

} // namespace

std::map<std::string, long> HandleCensus::now()
{
	return {
		{ "timers", countOf(Kind::Timer) },
		{ "idlers", countOf(Kind::Idler) },
		{ "animators", countOf(Kind::Animator) },
		{ "jobs", countOf(Kind::Job) },
		{ "store change callbacks", static_cast<long>(storeCallbacks().size()) },
		{ "settings listeners", static_cast<long>(settingsListeners().size()) },
		{ "preference listeners", static_cast<long>(preferenceListeners().size()) },
		{ "prepared statements", statementCount() },
	};
}

long HandleCensus::residentBytes()
{
	// Free heap is handed back first, so memory already freed does not count as resident.
	malloc_trim(0);
	long pages = 0, resident = -1;
	// statm's first two fields are total and resident pages; e.g. 3000 resident pages of 4096
	// bytes give 12,288,000 bytes, and a failed read leaves -1, which is returned as is.
	std::ifstream("/proc/self/statm") >> pages >> resident;
	return resident < 0 ? -1 : resident * sysconf(_SC_PAGESIZE);
}

} // namespace ct::test

using ct::test::Handle;
using ct::test::Kind;

extern "C" {

Ecore_Timer* ecore_timer_add(double in, Ecore_Task_Cb func, const void* data)
{
	CT_REAL(ecore_timer_add);
	// Calls from the toolkit or other libraries go straight through and are never counted.
	if (!CT_OURS)
		return real_ecore_timer_add(in, func, data);
	return static_cast<Ecore_Timer*>(ct::test::track(new Handle{ Kind::Timer, func, nullptr, data },
		[in](Handle* h) -> void* { return real_ecore_timer_add(in, ct::test::taskTrampoline, h); }));
}

// The add of an idler or animator, tracked when our code asks for it.
#define CT_TRACKED_TASK_ADD(Type, add, kind) \
	Type* add(Ecore_Task_Cb func, const void* data) \
	{ \
		CT_REAL(add); \
		if (!CT_OURS) \
			return real_##add(func, data); \
		return static_cast<Type*>(ct::test::track(new Handle{ kind, func, nullptr, data }, \
			[](Handle* h) -> void* { return real_##add(ct::test::taskTrampoline, h); })); \
	}
CT_TRACKED_TASK_ADD(Ecore_Idler, ecore_idler_add, Kind::Idler)
CT_TRACKED_TASK_ADD(Ecore_Animator, ecore_animator_add, Kind::Animator)

Ecore_Job* ecore_job_add(Ecore_Cb func, const void* data)
{
	CT_REAL(ecore_job_add);
	if (!CT_OURS)
		return real_ecore_job_add(func, data);
	return static_cast<Ecore_Job*>(ct::test::track(new Handle{ Kind::Job, nullptr, func, data },
		[](Handle* h) -> void* { return real_ecore_job_add(ct::test::jobTrampoline, h); }));
}

#define CT_TRACKED_DEL(Type, del) \
	void* del(Type* handle) \
	{ \
		CT_REAL(del); \
		return ct::test::untrack(handle, [](void* h) { return real_##del(static_cast<Type*>(h)); }); \
	}
// These forward handles they do not know, so deletes made by the toolkit still reach the real
// functions.
CT_TRACKED_DEL(Ecore_Timer, ecore_timer_del)
CT_TRACKED_DEL(Ecore_Idler, ecore_idler_del)
CT_TRACKED_DEL(Ecore_Animator, ecore_animator_del)
CT_TRACKED_DEL(Ecore_Job, ecore_job_del)

// A listener's add or remove: the real call, then `record` when it worked.
#define CT_COUNTED(name, params, args, record) \
	int name params \
	{ \
		CT_REAL(name); \
		int err = real_##name args; \
		if (err == 0) \
			record; \
		return err; \
	}
CT_COUNTED(contacts_db_add_changed_cb, (const char* uri, contacts_db_changed_cb cb, void* data), (uri, cb, data),
	ct::test::storeCallbacks().emplace(uri, reinterpret_cast<void*>(cb), data))
CT_COUNTED(contacts_db_remove_changed_cb, (const char* uri, contacts_db_changed_cb cb, void* data), (uri, cb, data),
	ct::test::storeCallbacks().erase({ uri, reinterpret_cast<void*>(cb), data }))
CT_COUNTED(vconf_notify_key_changed, (const char* key, vconf_callback_fn cb, void* data), (key, cb, data),
	ct::test::settingsListeners().emplace(key, reinterpret_cast<void*>(cb), data))
CT_COUNTED(vconf_ignore_key_changed, (const char* key, vconf_callback_fn cb), (key, cb),
	ct::test::forgetSettingsListener(key, reinterpret_cast<void*>(cb)))
CT_COUNTED(preference_set_changed_cb, (const char* key, preference_changed_cb cb, void* data), (key, cb, data),
	ct::test::preferenceListeners().insert(key))
CT_COUNTED(preference_unset_changed_cb, (const char* key), (key), ct::test::preferenceListeners().erase(key))

int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** stmt, const char** tail)
{
	CT_REAL(sqlite3_prepare_v2);
	bool ours = CT_OURS;
	int rc = real_sqlite3_prepare_v2(db, sql, bytes, stmt, tail);
	// SQLite answers SQLITE_OK with a null statement for SQL that holds no statement, so only a
	// real statement is counted.
	if (ours && rc == SQLITE_OK && stmt && *stmt) {
		std::lock_guard<std::mutex> hold(ct::test::statementsLock());
		ct::test::statements().insert(*stmt);
	}
	return rc;
}

int sqlite3_finalize(sqlite3_stmt* stmt)
{
	CT_REAL(sqlite3_finalize);
	{
		std::lock_guard<std::mutex> hold(ct::test::statementsLock());
		// Erasing before the real finalize keeps this erase from removing a statement that another
		// thread prepares at the freed address afterwards.
		ct::test::statements().erase(stmt);
	}
	return real_sqlite3_finalize(stmt);
}

} // extern "C"
