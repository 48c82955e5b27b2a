// Files the detail screen tests make: pictures of two colour bands, and the
// folder where the pictures for review go.
#pragma once

#include <Evas.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ct::test {

inline std::string detailShotPath(const std::string& file)
{
	const char* bin = getenv("CONTACTS_TEST_BIN_DIR");
	std::string dir = std::string(bin ? bin : "/tmp") + "/test-output/detail";
	std::filesystem::create_directories(dir);
	return dir + "/" + file;
}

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

} // namespace ct::test
