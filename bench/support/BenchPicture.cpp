/*
 * Fills a temporary image object pixel by pixel, saves it to a file and deletes the object.
 */
#include "BenchPicture.h"

namespace ct::bench {

void writePicture(Evas* canvas, const std::string& path, int size, const std::function<uint32_t(int)>& colourOf)
{
	Evas_Object* image = evas_object_image_filled_add(canvas);
	evas_object_image_size_set(image, size, size);
	auto* pixels = static_cast<uint32_t*>(evas_object_image_data_get(image, EINA_TRUE));
	// A null buffer skips the fill; the image is still saved.
	for (int i = 0; pixels && i < size * size; ++i)
		pixels[i] = colourOf(i);
	evas_object_image_data_set(image, pixels);
	evas_object_image_save(image, path.c_str(), nullptr, nullptr);
	evas_object_del(image);
}

} // namespace ct::bench
