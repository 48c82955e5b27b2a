#ifndef _CT_OBJECT_WATCH_H_
#define _CT_OBJECT_WATCH_H_

#include <Evas.h>

#include <functional>
#include <memory>
#include <vector>

// Holds an Evas object that someone else owns: the pointer is forgotten when
// the object is deleted, and the event callbacks added through the watch are
// removed when it watches another object, stops, or is destroyed.
class CtObjectWatch {
public:
	using GoneCallback = std::function<void()>;
	using EventCallback = std::function<void(void* eventInfo)>;

	CtObjectWatch() = default;
	~CtObjectWatch();
	CtObjectWatch(const CtObjectWatch&) = delete;
	CtObjectWatch& operator=(const CtObjectWatch&) = delete;

	// Stops watching the previous object; onGone runs after the pointer is
	// forgotten, when the object is deleted while watched.
	void watch(Evas_Object* obj, GoneCallback onGone = nullptr);
	// Adds a callback on the watched object for as long as it is watched.
	void listen(Evas_Callback_Type type, EventCallback callback);
	void reset() { watch(nullptr); }

	Evas_Object* get() const { return m_obj; }
	explicit operator bool() const { return m_obj != nullptr; }

private:
	struct Listener {
		Evas_Callback_Type type;
		EventCallback callback;
	};

	static void __delCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);
	static void __eventCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);
	void __detach();

	Evas_Object* m_obj = nullptr;
	GoneCallback m_onGone;
	std::vector<std::unique_ptr<Listener>> m_listeners;
};

#endif
