/*
 * Turns template JSON, from a string, a file or a folder, into ObjectTemplate values and reports
 * problems through an error string. LoadFolder passes each file to LoadTemplateFile, which hands
 * the text to ParseTemplate. There ReadNode checks the shape of the object tree recursively, then
 * a temporary Scene checks what depends on the component registry. The first problem stops the
 * work at every level. The library's map is replaced only after the whole folder has loaded, so a
 * failed load leaves the earlier templates in place.
 */
#include "host/core/template_loader.h"

#include <fstream>
#include <sstream>

#include "host/core/field_codec.h"
#include "host/core/json_value.h"
#include "host/core/registry.h"
#include "host/core/scene.h"

namespace host {

namespace {

using nlohmann::json;

// Reads the node at `path`, appending to `error` (and returning false) at the first problem.
bool ReadNode(const json& j, const std::string& path, TemplateNode& node, std::string& error) {
    // Returns false so that a check can report and leave in one statement. The node may be partly
    // filled by then, so callers drop it on failure.
    auto fail = [&](const std::string& message) {
        error = "object '" + path + "': " + message;
        return false;
    };
    if (!j.is_object())
        return fail("expected an object");
    static const char* const known[] = {"name",     "tag",   "layer",      "active",  "position",
                                        "rotation", "scale", "components", "children"};
    // A misspelled optional key would otherwise go unnoticed and leave its default in place. The
    // match is case-sensitive: "Tag" is refused.
    for (const auto& [key, value] : j.items()) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || key == k;
        if (!ok)
            return fail("unknown key '" + key + "'");
    }
    if (!j.contains("name") || !j["name"].is_string())
        return fail("needs a \"name\" string");
    node.name = j["name"].get<std::string>();
    // From here on an absent key leaves the node's default untouched. Each contains() test must
    // come first, because operator[] on a const json requires the key to exist.
    if (j.contains("tag")) {
        if (!j["tag"].is_string())
            return fail("\"tag\" must be a string");
        node.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        // The type test guards the get<int>() calls. 31 passes and 32 fails; 3.0 fails as well,
        // because the parser holds it as a float.
        if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 || j["layer"].get<int>() > 31) {
            return fail("\"layer\" must be an integer from 0 to 31");
        }
        node.layer = j["layer"].get<int>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean())
            return fail("\"active\" must be true or false");
        node.active = j["active"].get<bool>();
    }
    // One context serves all three decodes, since the first failure returns at once with its error
    // text.
    DecodeContext ctx;
    if (j.contains("position") &&
        !FieldCodec<Vec3>::Decode(FieldValueFromJson(j["position"]), node.position, ctx)) {
        return fail("\"position\": " + ctx.error);
    }
    if (j.contains("rotation") &&
        !FieldCodec<Quat>::Decode(FieldValueFromJson(j["rotation"]), node.rotation, ctx)) {
        return fail("\"rotation\": " + ctx.error);
    }
    if (j.contains("scale") && !FieldCodec<Vec3>::Decode(FieldValueFromJson(j["scale"]), node.scale, ctx)) {
        return fail("\"scale\": " + ctx.error);
    }
    if (j.contains("components")) {
        if (!j["components"].is_array())
            return fail("\"components\" must be a list");
        for (const auto& c : j["components"]) {
            TemplateComponent component;
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                return fail("each component needs a \"type\" string");
            }
            component.type = c["type"].get<std::string>();
            // Runs after the type is known so that the message can name the component.
            for (const auto& [key, value] : c.items()) {
                if (key != "type" && key != "enabled" && key != "fields") {
                    return fail("component '" + component.type + "': unknown key '" + key + "'");
                }
            }
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean())
                    return fail("component '" + component.type + "': \"enabled\" must be true or false");
                component.enabled = c["enabled"].get<bool>();
            }
            if (c.contains("fields")) {
                if (!c["fields"].is_object())
                    return fail("component '" + component.type + "': \"fields\" must be an object");
                // Values are only converted here. Whether the component has such a field, and
                // whether the value suits it, is left to CheckTemplate, which has the registry.
                for (const auto& [key, value] : c["fields"].items())
                    component.fields[key] = FieldValueFromJson(value);
            }
            node.components.push_back(std::move(component));
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array())
            return fail("\"children\" must be a list");
        for (const auto& c : j["children"]) {
            TemplateNode child;
            // The path is needed before the child has been validated, so a child without a usable
            // name appears as "?". A bad second-level entry is reported as "Crate/?", a good one
            // is read as "Crate/Model".
            std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                        ? c["name"].get<std::string>()
                                        : "?";
            // The child's message already carries its full path, so it is passed up unchanged
            // instead of going through fail().
            if (!ReadNode(c, path + "/" + childName, child, error))
                return false;
            node.children.push_back(std::move(child));
        }
    }
    return true;
}

}  // namespace

std::optional<ObjectTemplate> ParseTemplate(std::string_view text, const std::string& fileName,
                                            const ComponentRegistry& registry, std::string& error,
                                            const IAssetResolver* assets) {
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1 while the text offset counts from 0, so byte 5 becomes
        // offset 4. A byte of 0 stays 0 because subtracting from an unsigned zero would wrap
        // around.
        error = fileName + ": " + TextPosition(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object() || !document.contains("name") || !document["name"].is_string() ||
        !document.contains("root")) {
        error = fileName + ": a template needs a \"name\" string and a \"root\" object";
        return std::nullopt;
    }
    ObjectTemplate result;
    result.name = document["name"].get<std::string>();
    result.sourceFile = fileName;
    // ReadNode repeats these checks and rejects a bad root; the name is fetched early only to
    // begin the error path.
    std::string rootName = document["root"].is_object() && document["root"].contains("name") &&
                                   document["root"]["name"].is_string()
                               ? document["root"]["name"].get<std::string>()
                               : "?";
    std::string nodeError;
    if (!ReadNode(document["root"], rootName, result.root, nodeError)) {
        error = fileName + ": " + nodeError;
        return std::nullopt;
    }
    // The scene lives only for this check and is gone when the function returns, so the result
    // must not depend on it.
    Scene scratch(&registry);
    // Has to precede the check, which can then resolve fields that name shared assets.
    scratch.SetAssetResolver(assets);
    if (std::string problem = scratch.CheckTemplate(result); !problem.empty()) {
        error = fileName + ": " + problem;
        return std::nullopt;
    }
    return result;
}

std::optional<ObjectTemplate> LoadTemplateFile(const std::filesystem::path& path,
                                               const ComponentRegistry& registry, std::string& error,
                                               const IAssetResolver* assets) {
    // Binary mode keeps line endings as stored, so the parser's byte positions match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The temporary string lives until the call ends, which is long enough for the string_view
    // parameter. An empty file arrives as empty text and fails as invalid JSON.
    return ParseTemplate(buffer.str(), path.string(), registry, error, assets);
}

bool TemplateLibrary::LoadFolder(const std::filesystem::path& folder, const ComponentRegistry& registry,
                                 std::string& error, const IAssetResolver* assets) {
    std::error_code ec;
    // The error_code overload reports a missing path as false instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder.string() + ": not a folder";
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        // The extension comparison is case-sensitive, so other spellings such as ".JSON" are
        // passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory iteration order is unspecified. Sorting makes the first error repeatable: if
    // a.json and b.json share a template name, b.json is the one reported.
    std::sort(files.begin(), files.end());
    // Collects into a local map so that returning early cannot disturb templates_.
    std::map<std::string, ObjectTemplate, std::less<>> loaded;
    for (const auto& file : files) {
        auto t = LoadTemplateFile(file, registry, error, assets);
        if (!t)
            return false;
        if (loaded.count(t->name)) {
            error = file.string() + ": template name '" + t->name + "' is already used by " +
                    loaded[t->name].sourceFile;
            return false;
        }
        // The key is a separate copy because the template moved in beside it must keep its own
        // name for Find's callers.
        std::string name = t->name;
        loaded.emplace(std::move(name), std::move(*t));
    }
    // Frees the previous templates, so pointers obtained from Find earlier dangle after a
    // successful load. A folder with no template files also succeeds and leaves the library empty.
    templates_ = std::move(loaded);
    return true;
}

// The map's std::less<> allows lookup by string_view without building a string. The pointer refers
// into the map and is null for an unknown name.
const ObjectTemplate* TemplateLibrary::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace host
