#pragma once

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <vector>

namespace annelid::testing {

// Reads a picture the game or a tool wrote as 8-bit RGB rows, top row first.
// A file that does not read is a test failure naming it.
inline bool ReadRgbPng(const std::filesystem::path& file, int& width, int& height,
                       std::vector<unsigned char>& rgb) {
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    if (!data) {
        ADD_FAILURE() << "no readable picture at " << file;
        return false;
    }
    rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
    return true;
}

}  // namespace annelid::testing
