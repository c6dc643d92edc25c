#include "meshes/piece_library.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "host/core/file_reader.h"
#include "host/core/json_reader.h"
#include "host/core/json_value.h"
#include "host/render/combine_meshes.h"
#include "meshes/json_fields.h"
#include "meshes/recipe_shapes.h"

namespace annelid {

namespace {

using nlohmann::json;

// Builds the pieces of one file, each on first use, so a piece may reuse
// another defined anywhere in the file or in a file loaded before.
class RecipeBuilder {
public:
    RecipeBuilder(JsonFields& fields, const json& pieces, const Palette& palette, const PieceLibrary& loaded)
        : f_(fields), pieces_(pieces), palette_(palette), loaded_(loaded) {}

    // Pieces already made because another one reused them come straight from built_. The result
    // may be partial after an error, so the caller has to test the fields object. The map is moved
    // out, which leaves the builder good for one run.
    std::map<std::string, std::shared_ptr<host::Mesh>, std::less<>> BuildAll() {
        for (const auto& [name, recipe] : pieces_.items())
            Build(name, "pieces");
        return std::move(built_);
    }

private:
    std::shared_ptr<host::Mesh> Build(const std::string& name, std::string_view usedAt) {
        if (auto it = built_.find(name); it != built_.end())
            return it->second;
        // The file's own pieces come before loaded ones. A name present in both resolves to this
        // file's recipe here, and LoadText then rejects the file.
        if (!pieces_.contains(name)) {
            if (auto mesh = loaded_.Find(name))
                return mesh;
            f_.Fail(usedAt, "no piece named '" + name + "'");
            return nullptr;
        }
        const std::string where = Path("pieces", name);
        // building_ holds the names still under construction. If a uses b and b uses a, the second
        // request for a finds it here and not yet in built_, which stops endless recursion.
        if (!building_.insert(name).second) {
            f_.Fail(where, "the piece is made of itself");
            return nullptr;
        }
        auto mesh = BuildPiece(pieces_[name], where);
        building_.erase(name);
        // BuildPiece returns null on failure, so this test must come before the mesh is named and
        // stored.
        if (!f_.Ok())
            return nullptr;
        mesh->SetName(name);
        built_[name] = mesh;
        return mesh;
    }

    std::shared_ptr<host::Mesh> BuildPiece(const json& recipe, const std::string& where) {
        if (!f_.Keys(recipe, where, {"parts", "turn", "flat", "notes"}) ||
            !f_.Require(recipe, where, "parts"))
            return nullptr;
        const json& parts = recipe["parts"];
        if (!parts.is_array() || parts.empty()) {
            f_.Fail(Path(where, "parts"), "expected a list of at least one part");
            return nullptr;
        }
        std::vector<host::CombineInstance> placed;
        // Stops at the first bad part, so an empty instance from a failed part never reaches
        // CombineMeshes.
        for (size_t i = 0; i < parts.size() && f_.Ok(); ++i)
            placed.push_back(BuildPart(parts[i], Path(Path(where, "parts"), i)));
        if (!f_.Ok())
            return nullptr;
        auto mesh = std::make_shared<host::Mesh>();
        host::CombineMeshes(*mesh, placed);
        if (recipe.contains("turn")) {
            const host::Vec3 turn = f_.Vec3(recipe["turn"], Path(where, "turn"));
            // The turn is baked into the vertices by merging the finished piece, as a single
            // rotated instance, into a second mesh. It swings the whole piece about its origin,
            // after the parts have been placed.
            host::CombineInstance whole{mesh,
                                        host::TRS(host::Vec3(0.0f), host::Euler(turn), host::Vec3(1.0f))};
            auto turned = std::make_shared<host::Mesh>();
            host::CombineMeshes(*turned, std::span<const host::CombineInstance>(&whole, 1));
            mesh = turned;
        }
        if (recipe.contains("flat") && f_.Bool(recipe["flat"], Path(where, "flat")))
            MakeFlat(*mesh);
        return mesh;
    }

    host::CombineInstance BuildPart(const json& part, const std::string& where) {
        if (!f_.Keys(part, where,
                     {"box", "cylinder", "sphere", "extrude", "piece", "at", "rot", "scale", "color", "glow",
                      "flat"}))
            return {};
        // Counting catches both mistakes: a part with box and sphere gives 2, a part with no shape
        // gives 0. The final else below relies on this to know that the part has extrude.
        int shapes = 0;
        for (const char* key : {"box", "cylinder", "sphere", "extrude", "piece"})
            shapes += part.contains(key) ? 1 : 0;
        if (shapes != 1) {
            f_.Fail(where, "a part is exactly one of box, cylinder, sphere, extrude or piece");
            return {};
        }
        const bool reuse = part.contains("piece");
        if (!reuse && !f_.Require(part, where, "color"))
            return {};
        // A reused piece keeps the colours it was built with, so no colour is required and this
        // white is not applied to it.
        host::Color color =
            reuse ? host::Color{1, 1, 1, 1} : f_.Color(part["color"], Path(where, "color"), palette_);
        const bool glow = part.contains("glow") && f_.Bool(part["glow"], Path(where, "glow"));
        // Glow is carried in the colour's alpha: (1, 0.5, 0, 1) becomes (1, 0.5, 0, 0).
        if (glow)
            color.a = 0.0f;
        // Reads the optional separate top colour. It repeats the alpha change so that the top of a
        // glowing part glows too.
        auto top = [&](const json& shape, std::string_view at) -> std::optional<host::Color> {
            if (!shape.contains("top"))
                return std::nullopt;
            host::Color c = f_.Color(shape["top"], Path(at, "top"), palette_);
            if (glow)
                c.a = 0.0f;
            return c;
        };

        std::shared_ptr<host::Mesh> mesh;
        if (reuse) {
            mesh = Build(f_.Text(part["piece"], Path(where, "piece")), Path(where, "piece"));
        } else if (part.contains("box")) {
            const std::string at = Path(where, "box");
            const json& box = part["box"];
            // A bare list is short for the size alone: [1, 2, 1] is a box with no bevel and no
            // separate top colour.
            if (box.is_array()) {
                mesh = MakeBeveledBox(Size(box, at), 0.0f, color);
            } else if (f_.Keys(box, at, {"size", "bevel", "top"}) && f_.Require(box, at, "size")) {
                const host::Vec3 size = Size(box["size"], Path(at, "size"));
                const float bevel =
                    box.contains("bevel") ? f_.Positive(box["bevel"], Path(at, "bevel"), true) : 0.0f;
                mesh = MakeBeveledBox(size, bevel, color, top(box, at));
            }
        } else if (part.contains("cylinder")) {
            const std::string at = Path(where, "cylinder");
            const json& c = part["cylinder"];
            if (f_.Keys(c, at, {"radius", "radiusTop", "height", "sides", "top"}) &&
                f_.Require(c, at, "radius") && f_.Require(c, at, "height")) {
                const float radius = f_.Positive(c["radius"], Path(at, "radius"));
                const float radiusTop = c.contains("radiusTop")
                                            ? f_.Positive(c["radiusTop"], Path(at, "radiusTop"), true)
                                            : radius;
                const float height = f_.Positive(c["height"], Path(at, "height"));
                const int sides = c.contains("sides") ? f_.Integer(c["sides"], Path(at, "sides"), 3, 64) : 16;
                mesh = MakeCylinder(radius, radiusTop, height, sides, color, top(c, at));
            }
        } else if (part.contains("sphere")) {
            const std::string at = Path(where, "sphere");
            const json& s = part["sphere"];
            if (f_.Keys(s, at, {"radius", "rings", "sides"}) && f_.Require(s, at, "radius")) {
                const float radius = f_.Positive(s["radius"], Path(at, "radius"));
                const int rings = s.contains("rings") ? f_.Integer(s["rings"], Path(at, "rings"), 2, 32) : 8;
                const int sides = s.contains("sides") ? f_.Integer(s["sides"], Path(at, "sides"), 3, 64) : 12;
                mesh = MakeSphere(radius, rings, sides, color);
            }
        } else {
            const std::string at = Path(where, "extrude");
            const json& e = part["extrude"];
            if (f_.Keys(e, at, {"outline", "height", "top"}) && f_.Require(e, at, "outline") &&
                f_.Require(e, at, "height")) {
                const std::vector<host::Vec2> outline = Outline(e["outline"], Path(at, "outline"));
                const float height = f_.Positive(e["height"], Path(at, "height"));
                // A failed outline may be short or not convex, so it must not reach the extrusion.
                if (f_.Ok())
                    mesh = MakeExtrusion(outline, height, color, top(e, at));
            }
        }
        // The field readers return some value even when they fail, so a mesh may exist that was
        // made from such values; it is dropped here.
        if (!f_.Ok() || !mesh)
            return {};
        if (part.contains("flat") && f_.Bool(part["flat"], Path(where, "flat"))) {
            // A reused piece is the very mesh stored under its name, so flattening works on a copy
            // and leaves the other users unchanged.
            auto flat = std::make_shared<host::Mesh>(*mesh);
            MakeFlat(*flat);
            mesh = flat;
        }
        // Missing placement fields leave the part as it is. Scale applies first, then rotation,
        // then translation: with scale 2 and at [2, 0, 0], the point (1, 0, 0) lands on (4, 0, 0).
        const host::Vec3 at = part.contains("at") ? f_.Vec3(part["at"], Path(where, "at")) : host::Vec3(0.0f);
        const host::Vec3 rot =
            part.contains("rot") ? f_.Vec3(part["rot"], Path(where, "rot")) : host::Vec3(0.0f);
        const host::Vec3 scale =
            part.contains("scale") ? f_.Scale(part["scale"], Path(where, "scale")) : host::Vec3(1.0f);
        if (f_.Ok() && (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f))
            f_.Fail(Path(where, "scale"), "a scale of 0 flattens the part away");
        return {mesh, host::TRS(at, host::Euler(rot), scale)};
    }

    host::Vec3 Size(const json& value, const std::string& where) {
        // The range is judged after a successful read, so a value left by a failed one does not
        // raise a second complaint.
        const host::Vec3 size = f_.Vec3(value, where);
        if (f_.Ok() && (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f))
            f_.Fail(where, "every side of a box must be longer than zero");
        return size;
    }

    std::vector<host::Vec2> Outline(const json& value, const std::string& where) {
        std::vector<host::Vec2> points;
        if (!value.is_array() || value.size() < 3) {
            f_.Fail(where, "an outline needs at least three [x, z] points");
            return points;
        }
        for (size_t i = 0; i < value.size(); ++i)
            points.push_back(f_.Vec2(value[i], Path(where, i)));
        if (!f_.Ok())
            return points;
        // The caps are fans, so the outline must turn the same way at every corner.
        float sign = 0.0f;
        // The cross product of two successive edges gives the turn at b, and the modulo wraps the
        // last corners round to the start. The square (0,0), (1,0), (1,1), (0,1) gives 1 at each
        // corner. Moving the third point to (0.5,0.5) and stretching the others to 2 gives 1, then
        // -2, and is refused. Either winding passes, since the signs just have to agree.
        for (size_t i = 0; i < points.size(); ++i) {
            const host::Vec2 a = points[i], b = points[(i + 1) % points.size()],
                             c = points[(i + 2) % points.size()];
            const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            // Points along a straight edge, or repeated points, turn by nothing and say nothing
            // about direction.
            if (std::abs(turn) < 1e-9f)
                continue;
            if (sign == 0.0f) {
                sign = turn;
            } else if ((turn > 0.0f) != (sign > 0.0f)) {
                f_.Fail(where, "the outline must be convex");
                return points;
            }
        }
        // No corner turned, as with (0,0), (1,0), (2,0), where the points lie on one line.
        if (sign == 0.0f)
            f_.Fail(where, "the outline encloses no area");
        return points;
    }

    // These four are references, so the builder must not outlive the document, palette or library
    // it was given.
    JsonFields& f_;
    const json& pieces_;
    const Palette& palette_;
    const PieceLibrary& loaded_;
    std::map<std::string, std::shared_ptr<host::Mesh>, std::less<>> built_;
    std::set<std::string> building_;
};

}  // namespace

bool PieceLibrary::LoadText(std::string_view text, const std::string& fileName, host::LoadErrors& errors) {
    std::optional<json> read = host::ParseJson(text, fileName, errors);
    if (!read)
        return false;
    const json& document = *read;
    JsonFields f(fileName);
    if (!f.Keys(document, "", {"format", "colors", "pieces", "notes"}) ||
        !f.Require(document, "", "format") || !f.Require(document, "", "pieces")) {
        errors.Add(f.Error());
        return false;
    }
    if (document["format"] != kFormat) {
        errors.Add({fileName, "", "", "format: expected \"" + std::string(kFormat) + "\""});
        return false;
    }
    Palette palette;
    if (document.contains("colors")) {
        const json& colors = document["colors"];
        if (!colors.is_object())
            f.Fail("colors", "expected an object of named colours");
        else
            for (const auto& [name, value] : colors.items())
                palette[name] = f.Color(value, Path("colors", name));
    }
    if (f.Ok() && !document["pieces"].is_object())
        f.Fail("pieces", "expected an object of named pieces");
    std::map<std::string, std::shared_ptr<host::Mesh>, std::less<>> built;
    if (f.Ok()) {
        RecipeBuilder builder(f, document["pieces"], palette, *this);
        built = builder.BuildAll();
    }
    for (const auto& [name, mesh] : built) {
        if (f.Ok() && pieces_.contains(name))
            f.Fail(Path("pieces", name), "a piece of this name was loaded from another file");
    }
    if (!f.Ok()) {
        errors.Add(f.Error());
        return false;
    }
    pieces_.merge(built);
    return true;
}

bool PieceLibrary::LoadFile(const std::filesystem::path& path, host::LoadErrors& errors) {
    std::optional<std::string> text = host::ReadWholeFile(path, errors);
    return text && LoadText(*text, path.string(), errors);
}

bool PieceLibrary::LoadFolder(const std::filesystem::path& folder, host::LoadErrors& errors) {
    const auto files = host::ListJsonFiles(folder, host::Listing::FolderOnly, errors);
    if (!files)
        return false;
    for (const auto& file : *files) {
        if (!LoadFile(file, errors))
            return false;
    }
    return true;
}

// An unknown name gives null, which the builder relies on to report a missing piece.
std::shared_ptr<host::Mesh> PieceLibrary::Find(std::string_view name) const {
    auto it = pieces_.find(name);
    return it != pieces_.end() ? it->second : nullptr;
}

// The names come out sorted, because the map is ordered by name.
std::vector<std::string> PieceLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, mesh] : pieces_)
        names.push_back(name);
    return names;
}

}  // namespace annelid
