// The pixels a headless (buffer engine) window last drew, copied at once.
#pragma once

#include <Ecore_Evas.h>
#include <Evas.h>

#include <cstdint>
#include <vector>

namespace ct::test {

class WindowPixels {
public:
	// Copies width×height 32-bit pixels from the canvas's buffer engine. Without an Ecore_Evas or
	// a buffer the copy stays empty, so check ok() before calling at().
	explicit WindowPixels(Evas_Object* win)
	{
		Ecore_Evas* ee = ecore_evas_ecore_evas_get(evas_object_evas_get(win));
		if (!ee)
			return;
		ecore_evas_geometry_get(ee, nullptr, nullptr, &m_w, &m_h);
		const void* data = ecore_evas_buffer_pixels_get(ee);
		if (!data || m_w <= 0 || m_h <= 0)
			return;
		const auto* px = static_cast<const uint32_t*>(data);
		// The pixels are copied at once, so later frames drawn into the buffer don't change what
		// was read.
		m_px.assign(px, px + size_t(m_w) * m_h);
	}
	bool ok() const { return !m_px.empty(); }
	int width() const { return m_w; }
	int height() const { return m_h; }
	// 0xRRGGBB.
	uint32_t at(int x, int y) const { return m_px[size_t(y) * m_w + x] & 0xFFFFFF; }

private:
	int m_w = 0, m_h = 0;
	std::vector<uint32_t> m_px;
};

} // namespace ct::test
