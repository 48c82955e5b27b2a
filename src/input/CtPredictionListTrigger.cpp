/*
 * Turns name changes into prediction lists while folding fast typing into one search. Each change
 * of a focused name entry of a new contact restarts a one-shot timer made on the form; when it
 * fires, the entry must still have focus, and the shown list is reloaded with the latest text or a
 * new one is built. Watches on the form, the tapped list and the pending entry drop the matching
 * state when those objects are deleted. The list is held only by a weak pointer, so a list that
 * closes itself reads as gone.
 */
#include "CtPredictionListTrigger.h"

#include "ContactsDebug.h"
#include "CtPredictionListModel.h"

#include <glib.h>

namespace {

bool isBlankText(const std::string& text)
{
	// Only ASCII whitespace counts as blank, so an empty name is blank too.
	for (char c : text)
		if (!g_ascii_isspace(c))
			return false;
	return true;
}

// The window's focused widget counts too: a window that no window manager
// ever activated (headless) reports no widget as focused itself.
bool hasFocus(Evas_Object* entry)
{
	if (elm_object_focus_get(entry))
		return true;
	Evas_Object* top = elm_object_top_widget_get(entry);
	return top && elm_object_focused_object_get(top) == entry;
}

} // namespace

CtPredictionListTrigger::CtPredictionListTrigger(Evas_Object* listParent, Evas_Object* inputList,
	bool isNewContact, CtPredictionListControl::SelectedCallback onSelected)
	: m_isNewContact(isNewContact), m_onSelected(std::move(onSelected))
{
	// Deleting the form takes the list with it, so only the weak reference is dropped here,
	// without calling destroy.
	m_listParent.watch(listParent, [this] { m_list.reset(); });
	m_inputList.watch(inputList);
	m_inputList.listen(EVAS_CALLBACK_MOUSE_DOWN, [this](void*) { destroyPredictionList(); });
}

CtPredictionListTrigger::~CtPredictionListTrigger()
{
	// Both timers capture this, so they are removed before the list is destroyed.
	app_assist::WUiTimer::destroy(m_typingTimer);
	app_assist::WUiTimer::destroy(m_resizeTimer);
	destroyPredictionList();
}

void CtPredictionListTrigger::onNameChanged(Evas_Object* entry, Elm_Object_Item* basicInfoRow,
	const std::string& fullName)
{
	WPRET_M(!entry, "Invalid param : entry");
	if (!hasFocus(entry)) {
		WERROR("entry doesn't have focus");
		return;
	}
	if (!m_isNewContact)
		return;
	// Each change cancels the pending search; for example, three changes 0.5 s apart give one
	// search kTypingPause after the last of them.
	app_assist::WUiTimer::destroy(m_typingTimer);
	// Blank text closes the list at once and leaves no timer running.
	if (isBlankText(fullName)) {
		destroyPredictionList();
		return;
	}
	WPRET_M(!m_listParent, "the form is gone");
	// Watching again only when the entry changes; if the entry is deleted, the pending row and
	// timer are dropped.
	if (m_pendingEntry.get() != entry)
		m_pendingEntry.watch(entry, [this] { __forgetPendingEntry(); });
	m_pendingRow = basicInfoRow;
	m_pendingText = fullName;
	m_typingTimer = app_assist::WUiTimer::addTimer(kTypingPause,
		[this](void*) { return __onTypingPaused(); }, nullptr, m_listParent.get());
}

bool CtPredictionListTrigger::__onTypingPaused()
{
	Evas_Object* entry = m_pendingEntry.get();
	if (!entry || !hasFocus(entry)) {
		WERROR("entry doesn't have focus");
		// Returning false makes the timer fire only once.
		return false;
	}
	++m_loadCount;
	if (CtPredictionListControl* list = getPredictionList()) {
		list->updatePredictionList(m_pendingText);
		// Rows of an earlier text must not stay up as if they matched.
		if (!list->hasPredictions())
			destroyPredictionList();
	} else
		__showPredictionList(entry, m_pendingRow, m_pendingText);
	return false;
}

void CtPredictionListTrigger::__showPredictionList(Evas_Object* entry, Elm_Object_Item* basicInfoRow,
	const std::string& text)
{
	auto model = std::make_shared<CtPredictionListModel>(text);
	// With no matches no list is built, and any list still shown is closed.
	if (model->getCount() == 0) {
		destroyPredictionList();
		return;
	}
	if (basicInfoRow)
		elm_genlist_item_show(basicInfoRow, ELM_GENLIST_ITEM_SCROLLTO_TOP);
	auto* list = new CtPredictionListControl(model, entry, m_onSelected);
	// A list that cannot be created is destroyed here, and m_list keeps its earlier value.
	if (!list->create(m_listParent.get(), nullptr)) {
		list->destroy();
		return;
	}
	m_list = list->getWeakPtr();
	list->resize();
}

void CtPredictionListTrigger::resizePredictionList(bool delayed)
{
	// A new request replaces any delayed resize still pending.
	app_assist::WUiTimer::destroy(m_resizeTimer);
	if (!delayed) {
		if (CtPredictionListControl* list = getPredictionList())
			list->resize();
		return;
	}
	WPRET_M(!m_listParent, "the form is gone");
	m_resizeTimer = app_assist::WUiTimer::addTimer(kResizeDelay,
		[this](void*) {
			resizePredictionList(false);
			return false;
		},
		nullptr, m_listParent.get());
}

void CtPredictionListTrigger::destroyPredictionList()
{
	if (CtPredictionListControl* list = getPredictionList())
		list->destroy();
	m_list.reset();
}

CtPredictionListControl* CtPredictionListTrigger::getPredictionList() const
{
	auto list = m_list.lock();
	// A list that is already being destroyed counts as none.
	if (!list || list->isDestroying())
		return nullptr;
	return static_cast<CtPredictionListControl*>(list.get());
}

void CtPredictionListTrigger::__forgetPendingEntry()
{
	m_pendingRow = nullptr;
	app_assist::WUiTimer::destroy(m_typingTimer);
}
