// The recently-deleted bin: every deleted person, newest first, with its
// name and when it was deleted. Choosing one offers to restore it or to
// delete it now, which asks first; the more menu restores or deletes them
// all. The list follows changes of the bin.
#pragma once

#include "CtDbChangeSubscription.h"
#include "WView.h"

#include <memory>
#include <string>
#include <vector>

namespace ct::demo {

class RecentlyDeletedView : public app_assist::WView {
public:
	struct Entry {
		int id = 0;
		std::string name;
		std::string picturePath;
		long long deletedTime = 0;   // seconds since the epoch
	};

	RecentlyDeletedView();

	const char* getClassName() override { return "RecentlyDeletedView"; }
	// What the list shows now, in list order.
	const std::vector<Entry>& entries() const { return m_entries; }

protected:
	~RecentlyDeletedView() override;

	// WView
	Evas_Object* onCreate(Evas_Object* parent, void* param) override;
	void onPushed(Elm_Object_Item* naviItem) override;
	void onDestroy() override;

private:
	static void __onBinChangedCb(const char* viewUri, void* data);
	static void __onMoreCb(void* data, Evas_Object* obj, void* eventInfo);
	void __reload();
	void __showChoices(const Entry& entry);
	void __askToDeleteNow(const Entry& entry);
	void __showMoreMenu();
	void __restoreAll();
	void __askToKeepAllOnPhone(std::vector<Entry> entries);
	void __askToDeleteAll();

	Evas_Object* m_genlist = nullptr;
	std::vector<Entry> m_entries;
	std::unique_ptr<CtDbChangeSubscription> m_binListener;
};

} // namespace ct::demo
