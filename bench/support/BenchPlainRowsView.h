// The yardstick of the screen benchmarks: a view of nothing but plain rows,
// each a default-style row with one text, in a genlist or, for a screen
// without a list, in a box of labels. It is pushed the same way as the
// screen it is compared with.
#pragma once

#include "WView.h"

namespace ct::bench {

class BenchPlainRowsView : public app_assist::WView {
public:
	enum class Shape { List, Box };

	BenchPlainRowsView(Shape shape, unsigned rows) : m_shape(shape), m_rows(rows) {}

	Evas_Object* getGenlist() const { return m_genlist; }

protected:
	Evas_Object* onCreate(Evas_Object* parent, void* param) override;

private:
	Evas_Object* __createList(Evas_Object* parent);
	Evas_Object* __createBox(Evas_Object* parent);

	Shape m_shape;
	unsigned m_rows;
	Evas_Object* m_genlist = nullptr;
};

} // namespace ct::bench
