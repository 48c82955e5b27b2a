// The yardstick of the screen benchmarks: a view that is only a genlist of
// plain two-line rows, pushed the same way as the screen it is compared with.
#pragma once

#include "WView.h"

namespace ct::bench {

class BenchBareListView : public app_assist::WView {
public:
	explicit BenchBareListView(unsigned rows) : m_rows(rows) {}

protected:
	Evas_Object* onCreate(Evas_Object* parent, void* param) override;

private:
	unsigned m_rows;
};

} // namespace ct::bench
