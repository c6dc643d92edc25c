#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/load_error.h"
#include "host/core/object_template.h"

namespace host {

class ComponentRegistry;
class IAssetResolver;

// Object template files (content/templates/*.json):
//
//   {
//     "name": "Crate",
//     "root": {
//       "name": "Crate", "tag": "", "layer": 0, "active": true,
//       "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [
//         {"type": "Block", "enabled": true, "fields": {"pushable": true, "target": {"$ref": "Model"}}}
//       ],
//       "children": [{"name": "Model"}]
//     }
//   }
//
// Every key but "name" is optional. "$ref" links name an object by its path
// below the root ("" is the root itself). A file is checked completely (syntax,
// component types, field names and values, links) before it is accepted; an
// error names the file and the place, and nothing is loaded.
std::optional<ObjectTemplate> ParseTemplate(std::string_view text, const std::string& fileName,
                                            const ComponentRegistry& registry, LoadErrors& errors,
                                            const IAssetResolver* assets = nullptr);
std::optional<ObjectTemplate> LoadTemplateFile(const std::filesystem::path& path,
                                               const ComponentRegistry& registry, LoadErrors& errors,
                                               const IAssetResolver* assets = nullptr);

// Every template file of a folder (recursively), by template name. All or nothing.
class TemplateLibrary {
public:
    bool LoadFolder(const std::filesystem::path& folder, const ComponentRegistry& registry,
                    LoadErrors& errors, const IAssetResolver* assets = nullptr);
    const ObjectTemplate* Find(std::string_view name) const;
    size_t Count() const { return templates_.size(); }

private:
    std::map<std::string, ObjectTemplate, std::less<>> templates_;
};

}  // namespace host
