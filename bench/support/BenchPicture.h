// Pictures the screen benchmarks store with a profile.
#pragma once

#include <Evas.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ct::bench {

// Saves a `size` x `size` image at `path`, pixel i (row by row) coloured
// `colourOf(i)` as ARGB.
void writePicture(Evas* canvas, const std::string& path, int size, const std::function<uint32_t(int)>& colourOf);

} // namespace ct::bench
