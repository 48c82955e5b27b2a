// Picture files for screen tests: two colour bands, or one colour.
#pragma once

#include <Evas.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ct::test {

// A `w` x `h` picture at `path`, its upper half `top` and its lower half
// `bottom` (0xAARRGGBB); returns the path.
inline std::string writeBandedPicture(Evas_Object* win, const std::string& path, int w, int h, uint32_t top,
	uint32_t bottom)
{
	Evas_Object* image = evas_object_image_filled_add(evas_object_evas_get(win));
	evas_object_image_size_set(image, w, h);
	auto* pixels = static_cast<uint32_t*>(evas_object_image_data_get(image, EINA_TRUE));
	for (int i = 0; pixels && i < w * h; ++i)
		pixels[i] = i < w * (h / 2) ? top : bottom;
	evas_object_image_data_set(image, pixels);
	EXPECT_TRUE(evas_object_image_save(image, path.c_str(), nullptr, nullptr)) << path;
	evas_object_del(image);
	return path;
}

// A `size` pixels square picture of one colour at `path`; returns the path.
inline std::string writePlainPicture(Evas_Object* win, const std::string& path, int r, int g, int b, int size)
{
	uint32_t colour = 0xff000000u | (r << 16) | (g << 8) | b;
	return writeBandedPicture(win, path, size, size, colour, colour);
}

} // namespace ct::test
