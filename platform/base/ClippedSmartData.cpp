#include "ClippedSmartData.h"

#include <malloc.h>

#include <cstring>
#include <unordered_set>
#include <vector>

// The classes of every canvas object and of every object that has members,
// and the latter's event for a member added (not declared for C++ by the
// toolkit's headers).
extern "C" const Efl_Class* efl_canvas_object_class_get(void);
extern "C" const Efl_Class* efl_canvas_group_class_get(void);
extern "C" const Efl_Event_Description _EFL_CANVAS_GROUP_EVENT_MEMBER_ADDED;

namespace ct::platform {
namespace {

constexpr const char* kRecordKey = "ClippedSmartData.record";
// The clipper record: the clipper rectangle and the canvas, 16 bytes.
struct ClipperRecord {
	Evas_Object* clipper;
	Evas* canvas;
};
// The allocator may hand a 16-byte request a block of up to 40 usable bytes:
// it does not split off a rest too small to be a block of its own. Records
// that landed in such blocks were the ones left behind, which only the
// plain build showed (the sanitizer's allocator gives exactly 16).
constexpr size_t kMostRecordBlock = 40;

// Only the toolkit's own record of an edje object or a scroller's pan (other
// smart objects may keep data of their own there): a 16-byte block naming
// this object's canvas and, when there is one, a clipper rectangle that is
// this object's member.
bool isClipperRecord(Evas_Object* obj, void* data)
{
	const char* type = evas_object_type_get(obj);
	if (!data || !type || (strcmp(type, "edje") != 0 && strcmp(type, "elm_pan") != 0))
		return false;
	auto* record = static_cast<ClipperRecord*>(data);
	if (record->canvas != evas_object_evas_get(obj))
		return false;
	if (record->clipper && evas_object_smart_parent_get(record->clipper) != obj)
		return false;
	return malloc_usable_size(data) <= kMostRecordBlock;
}

// Right before the toolkit drops it: the record is remembered on the object.
void objectDelCb(void*, Evas*, Evas_Object* obj, void*)
{
	void* data = evas_object_smart_data_get(obj);
	if (isClipperRecord(obj, data))
		evas_object_data_set(obj, kRecordKey, data);
}

// The toolkit has finished with the object; a record it no longer points to
// is ours to free, one it still holds it frees itself.
void objectFreeCb(void*, Evas*, Evas_Object* obj, void*)
{
	void* record = evas_object_data_del(obj, kRecordKey);
	if (record && !evas_object_smart_data_get(obj))
		free(record);
}

void watch(Evas_Object* obj)
{
	if (!evas_object_smart_data_get(obj))
		return;
	evas_object_event_callback_del(obj, EVAS_CALLBACK_DEL, objectDelCb);
	evas_object_event_callback_del(obj, EVAS_CALLBACK_FREE, objectFreeCb);
	evas_object_event_callback_add(obj, EVAS_CALLBACK_DEL, objectDelCb, nullptr);
	evas_object_event_callback_add(obj, EVAS_CALLBACK_FREE, objectFreeCb, nullptr);
}

// A widget's parts are its members, but what it has made and not placed (a
// hidden radio group, a content not swallowed yet) is only among the objects
// it owns.
void watchTree(Evas_Object* obj, std::unordered_set<Evas_Object*>& seen)
{
	if (!seen.insert(obj).second)
		return;
	const bool group = efl_isa(obj, efl_canvas_group_class_get());
	if (group)
		watch(obj);
	std::vector<Evas_Object*> next;
	if (group) {
		Eina_List* members = evas_object_smart_members_get(obj);
		void* member;
		EINA_LIST_FREE(members, member)
		next.push_back(static_cast<Evas_Object*>(member));
	}
	Eina_Iterator* children = efl_children_iterator_new(obj);
	Eo* child;
	EINA_ITERATOR_FOREACH(children, child)
	if (efl_isa(child, efl_canvas_object_class_get()))
		next.push_back(child);
	eina_iterator_free(children);
	for (Evas_Object* each : next)
		watchTree(each, seen);
}

void followTree(Evas_Object* obj);

void memberAddedCb(void*, const Efl_Event* event)
{
	followTree(static_cast<Evas_Object*>(event->info));
}

// Watches `obj` and its members now, and every member added to any of them
// later: list rows and their contents come and go while a page is shown.
void followTree(Evas_Object* obj)
{
	if (!obj || !efl_isa(obj, efl_canvas_group_class_get()))
		return;
	watch(obj);
	efl_event_callback_del(obj, &_EFL_CANVAS_GROUP_EVENT_MEMBER_ADDED, memberAddedCb, nullptr);
	efl_event_callback_add(obj, &_EFL_CANVAS_GROUP_EVENT_MEMBER_ADDED, memberAddedCb, nullptr);
	Eina_List* members = evas_object_smart_members_get(obj);
	void* member;
	EINA_LIST_FREE(members, member)
	followTree(static_cast<Evas_Object*>(member));
}

} // namespace

bool ClippedSmartData::isNeeded()
{
	// The canvas library owns the record, so its release is the one that counts.
	return evas_version && evas_version->major == 1 && evas_version->minor == 26;
}

void ClippedSmartData::reclaimOnDelete(Evas_Object* root)
{
	if (root && isNeeded()) {
		std::unordered_set<Evas_Object*> seen;
		watchTree(root, seen);
	}
}

void ClippedSmartData::reclaimFromNowOn(Evas_Object* root)
{
	if (root && isNeeded())
		followTree(root);
}

} // namespace ct::platform
