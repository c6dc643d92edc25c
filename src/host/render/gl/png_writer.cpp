/*
 * Checks the pixel buffer's size, then hands it to stb_image_write.
 */
#include "host/render/gl/png_writer.h"

#include <stb_image_write.h>

namespace host {

bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
              std::string& error) {
    // A 2x2 picture needs exactly 16 bytes. Widening before the multiplication keeps large sizes
    // from overflowing int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = path + ": " + std::to_string(rgba.size()) + " bytes do not make a " + std::to_string(width) +
                "x" + std::to_string(height) + " RGBA picture";
        return false;
    }
    // Rows are tightly packed, so the stride is width * 4.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = path + ": could not write the PNG file";
        return false;
    }
    return true;
}

}  // namespace host
