#include "meshes/styles.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "host/core/file_reader.h"
#include "host/core/json_reader.h"
#include "host/core/json_value.h"
#include "meshes/json_fields.h"

namespace annelid {

namespace {

using nlohmann::json;

// Every kind of level object a style dresses; the shared looks must cover all.
constexpr std::array<std::string_view, 19> kLookKinds{
    "head",  "body",  "block",     "wall",     "glass",  "brittle",  "splitting", "goal",    "button", "line",
    "relay", "laser", "laserLink", "wireless", "piston", "expander", "bomb",      "counter", "crystal"};

// The colours are optional: without them the palette is empty and no failure is recorded.
Palette ReadPalette(JsonFields& f, const json& document) {
    Palette palette;
    if (!document.contains("colors"))
        return palette;
    if (!document["colors"].is_object()) {
        f.Fail("colors", "expected an object of named colours");
        return palette;
    }
    for (const auto& [name, value] : document["colors"].items())
        palette[name] = f.Color(value, Path("colors", name));
    return palette;
}

// Writes into `out` as it goes and stops at the first bad entry, so after a failure `out` may be
// partly filled and callers must check `f`. A name already in `out` is replaced.
void ReadMaterials(JsonFields& f, const json& value, std::string_view where, const Palette& palette,
                   std::map<std::string, std::shared_ptr<host::Material>, std::less<>>& out) {
    if (!value.is_object()) {
        f.Fail(where, "expected an object of named materials");
        return;
    }
    for (const auto& [name, m] : value.items()) {
        const std::string at = Path(where, name);
        if (!f.Keys(m, at, {"color", "unlit"}) || !f.Require(m, at, "color"))
            return;
        auto material = std::make_shared<host::Material>(std::string(host::Material::kLitShader), name);
        material->SetColor(f.Color(m["color"], Path(at, "color"), palette));
        // Leaving `unlit` out or setting it to false keeps the lit shader.
        if (m.contains("unlit") && f.Bool(m["unlit"], Path(at, "unlit")))
            material->SetShader("Unlit");
        out[name] = std::move(material);
    }
}

class Loader {
public:
    explicit Loader(Styles& styles) : s_(styles) {}

    bool Looks(const std::string& file, const std::string& text, host::LoadErrors& errors) {
        auto document = host::ParseJson(text, file, errors);
        if (!document)
            return false;
        JsonFields f(file);
        const json& d = *document;
        if (!f.Keys(d, "",
                    {"format", "notes", "colors", "materials", "edgeStyles", "looks", "wormMaterials",
                     "looseMaterial"}) ||
            !Format(f, d, Styles::kLooksFormat)) {
            errors.Add(f.Error());
            return false;
        }
        for (const char* key : {"materials", "edgeStyles", "looks", "wormMaterials", "looseMaterial"})
            f.Require(d, "", key);
        const Palette palette = ReadPalette(f, d);
        if (f.Ok())
            ReadMaterials(f, d["materials"], "materials", palette, s_.materials);
        if (f.Ok())
            ReadEdgeStyles(f, d["edgeStyles"]);
        if (f.Ok()) {
            sharedLooks_ = d["looks"];
            if (f.Keys(sharedLooks_, "looks", std::span<const std::string_view>(kLookKinds))) {
                for (std::string_view kind : kLookKinds)
                    f.Require(sharedLooks_, "looks", kind);
            }
        }
        if (f.Ok()) {
            wormMaterials_ = f.Texts(d["wormMaterials"], "wormMaterials");
            looseMaterial_ = f.Text(d["looseMaterial"], "looseMaterial");
        }
        if (f.Ok()) {
            for (size_t i = 0; i < wormMaterials_.size(); ++i)
                if (!s_.materials.contains(wormMaterials_[i]))
                    f.Fail(Path("wormMaterials", i), "no material named '" + wormMaterials_[i] + "'");
            if (!s_.materials.contains(looseMaterial_))
                f.Fail("looseMaterial", "no material named '" + looseMaterial_ + "'");
        }
        // Every shared look must resolve on its own, so a style that overrides
        // nothing cannot fail on them later.
        if (f.Ok()) {
            LevelStyle probe;
            probe.shared = &s_;
            ResolveLooks(f, probe, json::object());
        }
        errors.Add(f.Error());
        return f.Ok();
    }

    bool Style(const std::string& file, const std::string& text, host::LoadErrors& errors) {
        auto document = host::ParseJson(text, file, errors);
        if (!document)
            return false;
        JsonFields f(file);
        const json& d = *document;
        if (!f.Keys(d, "",
                    {"format", "notes", "name", "colors", "background", "power", "powerGrid", "terrain",
                     "materials", "looks", "uIStyle", "slide", "ambient", "decorations", "default"}) ||
            !Format(f, d, Styles::kStyleFormat)) {
            errors.Add(f.Error());
            return false;
        }
        for (const char* key : {"name", "background", "power", "powerGrid", "terrain"})
            f.Require(d, "", key);
        auto style = std::make_unique<LevelStyle>();
        style->shared = &s_;
        const Palette palette = ReadPalette(f, d);
        if (f.Ok()) {
            style->name = f.Text(d["name"], "name");
            if (s_.styles.contains(style->name))
                f.Fail("name", "another style is named '" + style->name + "'");
        }
        WorldStyle& w = style->world;
        if (f.Ok()) {
            w.color = f.Color(d["background"], "background", palette);
            w.powerColor = f.Color(d["power"], "power", palette);
            w.powerGridColor = f.Color(d["powerGrid"], "powerGrid", palette);
            const std::pair<const char*, std::string*> names[] = {
                {"uIStyle", &w.uIStyle}, {"slide", &w.slide}, {"ambient", &w.ambient}};
            for (const auto& [key, target] : names) {
                if (d.contains(key))
                    *target = f.Text(d[key], key);
            }
            if (d.contains("decorations"))
                w.decorations = f.Texts(d["decorations"], "decorations");
        }
        if (f.Ok())
            ReadTerrain(f, d["terrain"], *style, palette);
        if (f.Ok() && d.contains("materials"))
            ReadMaterials(f, d["materials"], "materials", palette, style->materials);
        if (f.Ok()) {
            style->wormMaterials = wormMaterials_;
            style->looseMaterial = looseMaterial_;
            const json overrides = d.contains("looks") ? d["looks"] : json::object();
            if (f.Keys(overrides, "looks", std::span<const std::string_view>(kLookKinds)))
                ResolveLooks(f, *style, overrides);
        }
        const bool isDefault = f.Ok() && d.contains("default") && f.Bool(d["default"], "default");
        if (!f.Ok()) {
            errors.Add(f.Error());
            return false;
        }
        if (isDefault || s_.defaultStyle.empty())
            s_.defaultStyle = style->name;
        s_.styles[style->name] = std::move(style);
        return true;
    }

private:
    // A value that is not text fails the comparison as well and gets the same message.
    static bool Format(JsonFields& f, const json& d, std::string_view format) {
        if (!f.Require(d, "", "format"))
            return false;
        if (d["format"] != format) {
            f.Fail("format", "expected \"" + std::string(format) + "\"");
            return false;
        }
        return true;
    }

    // Stops at the first name that is not found, so the list is only complete while `f` is still
    // ok.
    MeshList Pieces(JsonFields& f, const json& value, std::string_view where) {
        MeshList list;
        const std::vector<std::string> names = f.Texts(value, where);
        for (size_t i = 0; i < names.size() && f.Ok(); ++i)
            list.push_back(Piece(f, names[i], Path(where, i)));
        return list;
    }

    std::shared_ptr<host::Mesh> Piece(JsonFields& f, const std::string& name, std::string_view where) {
        auto mesh = s_.pieces.Find(name);
        if (!mesh)
            f.Fail(where, "no mesh piece named '" + name + "'");
        return mesh;
    }

    // Needs the mesh pieces loaded, as each list is turned from names into meshes at once. Lists
    // that are left out keep the defaults of EdgeStyle.
    void ReadEdgeStyles(JsonFields& f, const json& value) {
        if (!value.is_object()) {
            f.Fail("edgeStyles", "expected an object of named edge styles");
            return;
        }
        for (const auto& [name, e] : value.items()) {
            const std::string at = Path("edgeStyles", name);
            if (!f.Keys(e, at,
                        {"rotation", "scale", "horizontal", "intersection", "cross", "elbow", "up", "small",
                         "dot"}))
                return;
            auto style = std::make_shared<EdgeStyle>();
            style->name = name;
            if (e.contains("rotation"))
                style->rotation = f.Vec3(e["rotation"], Path(at, "rotation"));
            if (e.contains("scale"))
                style->scale = f.Scale(e["scale"], Path(at, "scale"));
            const std::pair<const char*, MeshList*> lists[] = {{"horizontal", &style->horizontal},
                                                               {"intersection", &style->intersection},
                                                               {"cross", &style->cross},
                                                               {"elbow", &style->elbow},
                                                               {"up", &style->up},
                                                               {"small", &style->small},
                                                               {"dot", &style->dot}};
            for (const auto& [key, list] : lists) {
                if (e.contains(key))
                    *list = Pieces(f, e[key], Path(at, key));
            }
            // Looks that name this edge style share this one object instead of copying it.
            s_.edgeStyles[name] = std::move(style);
        }
    }

    void ReadTerrain(JsonFields& f, const json& t, LevelStyle& style, const Palette& palette) {
        if (!f.Keys(t, "terrain",
                    {"rotation", "scale", "material", "floor0", "floor1", "floor1sides", "floor1corners",
                     "wall"}))
            return;
        for (const char* key : {"material", "floor0", "floor1", "floor1sides", "floor1corners", "wall"})
            f.Require(t, "terrain", key);
        // The reads below index the required keys directly, so a missing one must end the function
        // here.
        if (!f.Ok())
            return;
        WorldStyle& w = style.world;
        if (t.contains("rotation"))
            w.rotation = f.Vec3(t["rotation"], "terrain.rotation");
        if (t.contains("scale"))
            w.scale = f.Scale(t["scale"], "terrain.scale");
        w.floor0 = Pieces(f, t["floor0"], "terrain.floor0");
        w.floor1 = Pieces(f, t["floor1"], "terrain.floor1");
        w.floor1sides = Pieces(f, t["floor1sides"], "terrain.floor1sides");
        w.floor1corners = Pieces(f, t["floor1corners"], "terrain.floor1corners");
        w.wall = Pieces(f, t["wall"], "terrain.wall");
        // The other three lists must be present but may be empty.
        if (f.Ok() && (w.floor0.empty() || w.floor1.empty()))
            f.Fail("terrain", "floor0 and floor1 need at least one piece each");
        // The terrain material is written inline without a name, so it is wrapped in an object
        // with one entry to reuse ReadMaterials. For a style called "Moss" it is named
        // "Moss.terrain". It stays out of the style's materials, so looks cannot refer to it.
        std::map<std::string, std::shared_ptr<host::Material>, std::less<>> one;
        if (f.Ok())
            ReadMaterials(f, json{{style.name + ".terrain", t["material"]}}, "terrain", palette, one);
        if (f.Ok())
            style.terrainMaterial = one.begin()->second;
    }

    // Returns null both when the value is not usable text and when the name is unknown; in either
    // case `f` holds the failure.
    std::shared_ptr<host::Material> MaterialOf(JsonFields& f, const LevelStyle& style, const json& value,
                                               std::string_view where) {
        const std::string name = f.Text(value, where);
        if (!f.Ok())
            return nullptr;
        auto material = style.Material(name);
        if (!material)
            f.Fail(where, "no material named '" + name + "'");
        return material;
    }

    void ResolveLooks(JsonFields& f, LevelStyle& style, const json& overrides) {
        for (std::string_view kind : kLookKinds) {
            const bool own = overrides.contains(kind);
            const json& look = own ? overrides[std::string(kind)] : sharedLooks_[std::string(kind)];
            const std::string at = Path("looks", kind);
            if (!f.Keys(look, at,
                        {"mesh", "undirectional", "material", "edges", "extras", "icons", "fixed", "wireArm",
                         "wireBase", "onCells", "selected", "conducting", "pip", "pipLit"}) ||
                !f.Require(look, at, "material"))
                return;
            if (!look.contains("mesh") && !look.contains("edges")) {
                f.Fail(at, "a look needs a mesh or edges");
                return;
            }
            ObjectLook out;
            out.material = MaterialOf(f, style, look["material"], Path(at, "material"));
            auto optionalPiece = [&](const char* key) -> std::shared_ptr<host::Mesh> {
                return look.contains(key) ? Piece(f, f.Text(look[key], Path(at, key)), Path(at, key))
                                          : nullptr;
            };
            out.mesh = optionalPiece("mesh");
            out.undirectional = optionalPiece("undirectional");
            out.fixed = optionalPiece("fixed");
            out.wireArm = optionalPiece("wireArm");
            out.wireBase = optionalPiece("wireBase");
            out.onCells = optionalPiece("onCells");
            out.selected = optionalPiece("selected");
            out.conducting = optionalPiece("conducting");
            out.pip = optionalPiece("pip");
            out.pipLit = optionalPiece("pipLit");
            if (look.contains("edges")) {
                const std::string name = f.Text(look["edges"], Path(at, "edges"));
                auto it = s_.edgeStyles.find(name);
                if (f.Ok() && it == s_.edgeStyles.end())
                    f.Fail(Path(at, "edges"), "no edge style named '" + name + "'");
                else if (f.Ok())
                    out.edges = it->second;
            }
            if (look.contains("icons")) {
                out.icons = Pieces(f, look["icons"], Path(at, "icons"));
                if (f.Ok() && out.icons.size() != 3)
                    f.Fail(Path(at, "icons"), "three icons: not a source, a source, an inverted source");
            }
            if (look.contains("extras")) {
                const json& extras = look["extras"];
                if (!extras.is_array()) {
                    f.Fail(Path(at, "extras"), "expected a list of {mesh, material}");
                    return;
                }
                for (size_t i = 0; i < extras.size() && f.Ok(); ++i) {
                    const std::string e = Path(Path(at, "extras"), i);
                    if (!f.Keys(extras[i], e, {"mesh", "material"}) || !f.Require(extras[i], e, "mesh") ||
                        !f.Require(extras[i], e, "material"))
                        return;
                    ObjectLook::Extra extra;
                    extra.mesh = Piece(f, f.Text(extras[i]["mesh"], Path(e, "mesh")), Path(e, "mesh"));
                    extra.material = MaterialOf(f, style, extras[i]["material"], Path(e, "material"));
                    out.extras.push_back(std::move(extra));
                }
            }
            if (!f.Ok())
                return;
            style.looks[std::string(kind)] = std::move(out);
        }
    }

    Styles& s_;
    // This and the two members below are filled by Looks and read again for each level style.
    json sharedLooks_ = json::object();
    std::vector<std::string> wormMaterials_;
    std::string looseMaterial_;
};

}  // namespace

// Returns null for an unknown kind. The pointer leads into this style's map, so it must not
// outlive the style.
const ObjectLook* LevelStyle::Look(std::string_view kind) const {
    auto it = looks.find(kind);
    return it != looks.end() ? &it->second : nullptr;
}

// The style's own material hides a shared one of the same name; null means neither has it.
std::shared_ptr<host::Material> LevelStyle::Material(std::string_view materialName) const {
    if (auto it = materials.find(materialName); it != materials.end())
        return it->second;
    if (shared) {
        if (auto it = shared->materials.find(materialName); it != shared->materials.end())
            return it->second;
    }
    return nullptr;
}

// The result carries no type, so the caller has to cast it to what `kind` stands for. Only
// materials can belong to a level style; meshes and edge styles come from the shared set.
std::shared_ptr<void> LevelStyle::Find(std::string_view kind, std::string_view assetName) const {
    if (kind == "material") {
        if (auto m = Material(assetName))
            return m;
    }
    return shared ? shared->Find(kind, assetName) : nullptr;
}

const LevelStyle* Styles::FindStyle(std::string_view name) const {
    auto it = styles.find(name);
    return it != styles.end() ? it->second.get() : nullptr;
}

// An unknown name falls back to the default. After a successful load the default names a loaded
// style, so null is then not expected.
const LevelStyle* Styles::StyleOrDefault(std::string_view name) const {
    if (const LevelStyle* style = FindStyle(name))
        return style;
    return FindStyle(defaultStyle);
}

// An unknown kind gives null, just like an unknown name.
std::shared_ptr<void> Styles::Find(std::string_view kind, std::string_view name) const {
    if (kind == "mesh")
        return pieces.Find(name);
    if (kind == "material") {
        auto it = materials.find(name);
        return it != materials.end() ? it->second : nullptr;
    }
    if (kind == "edgeStyle") {
        auto it = edgeStyles.find(name);
        return it != edgeStyles.end() ? it->second : nullptr;
    }
    return nullptr;
}

std::unique_ptr<Styles> LoadStyles(const StyleTexts& texts, host::LoadErrors& errors) {
    auto styles = std::make_unique<Styles>();
    for (const auto& [file, text] : texts.recipes) {
        if (!styles->pieces.LoadText(text, file, errors))
            return nullptr;
    }
    Loader loader(*styles);
    if (!loader.Looks(texts.looks.first, texts.looks.second, errors))
        return nullptr;
    for (const auto& [file, text] : texts.styles) {
        if (!loader.Style(file, text, errors))
            return nullptr;
    }
    if (styles->styles.empty()) {
        errors.Add({"", "", "", "no level style was found"});
        return nullptr;
    }
    return styles;
}

std::unique_ptr<Styles> LoadStyles(const std::filesystem::path& contentDir, host::LoadErrors& errors) {
    StyleTexts texts;
    const auto recipes = host::ListJsonFiles(contentDir / "meshes", host::Listing::FolderOnly, errors);
    if (!recipes)
        return nullptr;
    for (const auto& file : *recipes) {
        std::optional<std::string> text = host::ReadWholeFile(file, errors);
        if (!text)
            return nullptr;
        texts.recipes.emplace_back(file.string(), std::move(*text));
    }
    const auto styleFiles = host::ListJsonFiles(contentDir / "styles", host::Listing::FolderOnly, errors);
    if (!styleFiles)
        return nullptr;
    const std::filesystem::path looks = contentDir / "styles" / "looks.json";
    std::optional<std::string> looksText = host::ReadWholeFile(looks, errors);
    if (!looksText)
        return nullptr;
    texts.looks = {looks.string(), std::move(*looksText)};
    for (const auto& file : *styleFiles) {
        if (file.filename() == "looks.json")
            continue;
        std::optional<std::string> text = host::ReadWholeFile(file, errors);
        if (!text)
            return nullptr;
        texts.styles.emplace_back(file.string(), std::move(*text));
    }
    return LoadStyles(texts, errors);
}

}  // namespace annelid
