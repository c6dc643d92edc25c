#include "host/core/file_reader.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace host {

namespace {

std::string KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a FIFO";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "a device";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

std::string TooLarge(std::uintmax_t size, std::uintmax_t maxBytes) {
    return "the file holds " + std::to_string(size) + " bytes, more than the limit of " +
           std::to_string(maxBytes) + " bytes";
}

template <typename Iterator>
std::optional<std::vector<std::filesystem::path>> List(const std::filesystem::path& folder,
                                                       LoadErrors& errors) {
    std::vector<std::filesystem::path> files;
    std::error_code failure;
    for (Iterator it(folder, failure); !failure && it != Iterator(); it.increment(failure)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored) && it->path().extension() == ".json")
            files.push_back(it->path());
    }
    if (failure) {
        errors.Add({folder.string(), "", "", "cannot be listed (" + failure.message() + ")"});
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::string ReasonNotToRead(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(path, failure);
    if (failure || !std::filesystem::exists(status))
        return "cannot read the file";
    if (!std::filesystem::is_regular_file(status))
        return "cannot read the file: it is " + KindOf(status.type()) + ", not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure)
        return "cannot read the file (" + failure.message() + ")";
    if (size > maxBytes)
        return TooLarge(size, maxBytes);
    return "";
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, LoadErrors& errors,
                                         std::uintmax_t maxBytes) {
    auto fail = [&](std::string message) {
        errors.Add({path.string(), "", "", std::move(message)});
        return std::nullopt;
    };
    if (std::string reason = ReasonNotToRead(path, maxBytes); !reason.empty())
        return fail(std::move(reason));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail("cannot read the file");
    // The limit holds for the bytes read too, so a file that grew since it was
    // measured is still refused before it is all in memory.
    std::string text;
    std::error_code ignored;
    text.reserve(static_cast<std::size_t>(std::min(std::filesystem::file_size(path, ignored), maxBytes)));
    char chunk[65536];
    while (in) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            return fail(TooLarge(text.size(), maxBytes));
    }
    if (in.bad())
        return fail("cannot read the file");
    return text;
}

std::optional<std::vector<std::filesystem::path>> ListJsonFiles(const std::filesystem::path& folder,
                                                                Listing listing, LoadErrors& errors) {
    std::error_code failure;
    if (!std::filesystem::is_directory(folder, failure)) {
        errors.Add({folder.string(), "", "", "not a folder"});
        return std::nullopt;
    }
    if (listing == Listing::WithSubfolders)
        return List<std::filesystem::recursive_directory_iterator>(folder, errors);
    return List<std::filesystem::directory_iterator>(folder, errors);
}

}  // namespace host
