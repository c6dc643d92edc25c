#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace host {

// Writes 8-bit RGBA pixels, top row first, as a PNG file. False (with
// `error` naming the file) when the size does not match or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba,
              std::string& error);

}  // namespace host
