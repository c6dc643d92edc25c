#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/load_error.h"
#include "host/render/mesh.h"

namespace annelid {

// The authored mesh pieces, built from the text recipes in content/meshes/
// (the format is described in docs/meshes.md). Pieces are shared and never
// edited once built.
class PieceLibrary {
public:
    static constexpr std::string_view kFormat = "annelid-meshes/1";

    // Builds every piece of one recipe file. A file with any error adds nothing,
    // and `errors` names the file, the place in it and what is wrong.
    bool LoadText(std::string_view text, const std::string& fileName, host::LoadErrors& errors);
    bool LoadFile(const std::filesystem::path& path, host::LoadErrors& errors);
    // Every *.json file of the folder, in name order.
    bool LoadFolder(const std::filesystem::path& folder, host::LoadErrors& errors);

    std::shared_ptr<host::Mesh> Find(std::string_view name) const;
    size_t Size() const { return pieces_.size(); }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::shared_ptr<host::Mesh>, std::less<>> pieces_;
};

}  // namespace annelid
