#include "host/core/template_loader.h"

#include "host/core/field_codec.h"
#include "host/core/file_reader.h"
#include "host/core/json_reader.h"
#include "host/core/json_value.h"
#include "host/core/registry.h"
#include "host/core/scene.h"

namespace host {

namespace {

using nlohmann::json;

// Reads the node at `path`; at the first problem, says it in `error` and returns false.
bool ReadNode(const json& j, const std::string& path, TemplateNode& node, LoadError& error) {
    auto fail = [&](const std::string& message) {
        error.object = path;
        error.message = message;
        return false;
    };
    if (!j.is_object())
        return fail("expected an object");
    static const char* const known[] = {"name",     "tag",   "layer",      "active",  "position",
                                        "rotation", "scale", "components", "children"};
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
    if (j.contains("tag")) {
        if (!j["tag"].is_string())
            return fail("\"tag\" must be a string");
        node.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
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
            std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                        ? c["name"].get<std::string>()
                                        : "?";
            if (!ReadNode(c, path + "/" + childName, child, error))
                return false;
            node.children.push_back(std::move(child));
        }
    }
    return true;
}

}  // namespace

std::optional<ObjectTemplate> ParseTemplate(std::string_view text, const std::string& fileName,
                                            const ComponentRegistry& registry, LoadErrors& errors,
                                            const IAssetResolver* assets) {
    std::optional<json> read = ParseJson(text, fileName, errors);
    if (!read)
        return std::nullopt;
    const json& document = *read;
    if (!document.is_object() || !document.contains("name") || !document["name"].is_string() ||
        !document.contains("root")) {
        errors.Add({fileName, "", "", "a template needs a \"name\" string and a \"root\" object"});
        return std::nullopt;
    }
    ObjectTemplate result;
    result.name = document["name"].get<std::string>();
    result.sourceFile = fileName;
    std::string rootName = document["root"].is_object() && document["root"].contains("name") &&
                                   document["root"]["name"].is_string()
                               ? document["root"]["name"].get<std::string>()
                               : "?";
    LoadError nodeError{fileName, "", "", ""};
    if (!ReadNode(document["root"], rootName, result.root, nodeError)) {
        errors.Add(std::move(nodeError));
        return std::nullopt;
    }
    Scene scratch(&registry);
    scratch.SetAssetResolver(assets);
    if (std::string problem = scratch.CheckTemplate(result); !problem.empty()) {
        errors.Add({fileName, "", "", problem});
        return std::nullopt;
    }
    return result;
}

std::optional<ObjectTemplate> LoadTemplateFile(const std::filesystem::path& path,
                                               const ComponentRegistry& registry, LoadErrors& errors,
                                               const IAssetResolver* assets) {
    std::optional<std::string> text = ReadWholeFile(path, errors);
    if (!text)
        return std::nullopt;
    return ParseTemplate(*text, path.string(), registry, errors, assets);
}

bool TemplateLibrary::LoadFolder(const std::filesystem::path& folder, const ComponentRegistry& registry,
                                 LoadErrors& errors, const IAssetResolver* assets) {
    std::optional<std::vector<std::filesystem::path>> files =
        ListJsonFiles(folder, Listing::WithSubfolders, errors);
    if (!files)
        return false;
    std::map<std::string, ObjectTemplate, std::less<>> loaded;
    for (const auto& file : *files) {
        auto t = LoadTemplateFile(file, registry, errors, assets);
        if (!t)
            return false;
        if (loaded.count(t->name)) {
            errors.Add({file.string(), "", "",
                        "template name '" + t->name + "' is already used by " + loaded[t->name].sourceFile});
            return false;
        }
        std::string name = t->name;
        loaded.emplace(std::move(name), std::move(*t));
    }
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
