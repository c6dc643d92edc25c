#include "support/level_drawing.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

#include "level/register_level_components.h"
#include "levelfile/level_file.h"
#include "support/clip_probe.h"

namespace annelid::testing {

namespace {

struct Cell {
    int x;
    int y;
    bool operator<(const Cell& o) const { return y != o.y ? y < o.y : x < o.x; }
};

std::string At(Cell c) {
    return "[" + std::to_string(c.x) + ", " + std::to_string(c.y) + "]";
}

}  // namespace

std::string LevelJson(const std::vector<std::string_view>& rows, const std::string& extraTopLevel) {
    const int height = static_cast<int>(rows.size());
    std::map<Cell, char> glyphs;
    std::string terrain;
    for (int r = 0; r < height; ++r) {
        std::string row;
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x) {
            const char c = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
            row += c == '#' ? '#' : '.';
            if (c != '#' && c != '.')
                glyphs[{x, height - 1 - r}] = c;
        }
        terrain += std::string(terrain.empty() ? "" : ", ") + "\"" + row + "\"";
    }

    std::string objects;
    std::string worms;
    auto add = [&](const std::string& object) { objects += (objects.empty() ? "" : ",\n") + object; };
    int serial = 0;
    for (char head = 'A'; head <= 'C'; ++head) {
        for (const auto& [cell, glyph] : glyphs) {
            if (glyph != head)
                continue;
            std::string id(1, static_cast<char>(std::tolower(head)));
            std::vector<Cell> chain{cell};
            std::set<Cell> used{cell};
            for (bool grew = true; grew;) {
                grew = false;
                const Cell tail = chain.back();
                for (Cell n : {Cell{tail.x + 1, tail.y}, Cell{tail.x - 1, tail.y}, Cell{tail.x, tail.y + 1},
                               Cell{tail.x, tail.y - 1}}) {
                    auto it = glyphs.find(n);
                    if (it != glyphs.end() && it->second == std::tolower(head) && !used.count(n)) {
                        chain.push_back(n);
                        used.insert(n);
                        grew = true;
                        break;
                    }
                }
            }
            add("{\"id\": \"" + id + "\", \"kind\": \"head\", \"at\": " + At(cell) + "}");
            std::string body;
            for (size_t k = 1; k < chain.size(); ++k) {
                const std::string bodyId = id + std::to_string(k);
                add("{\"id\": \"" + bodyId + "\", \"kind\": \"body\", \"at\": " + At(chain[k]) + "}");
                body += std::string(body.empty() ? "" : ", ") + "\"" + bodyId + "\"";
            }
            worms += std::string(worms.empty() ? "" : ", ") + "{\"head\": \"" + id + "\", \"body\": [" +
                     body + "]}";
        }
    }
    for (const auto& [cell, glyph] : glyphs) {
        const std::string id = std::string(1, glyph) + std::to_string(serial++);
        if (glyph == 'o')
            add("{\"id\": \"" + id + "\", \"kind\": \"body\", \"at\": " + At(cell) + "}");
        if (glyph == 'X')
            add("{\"id\": \"" + id + "\", \"kind\": \"block\", \"at\": " + At(cell) + "}");
        if (glyph == 'G')
            add("{\"id\": \"" + id + "\", \"kind\": \"goal\", \"at\": " + At(cell) + "}");
    }
    return "{\"format\": \"annelid-level/1\", \"name\": \"drawn\", \"terrain\": [" + terrain +
           "],\n\"worms\": [" + worms + "],\n\"objects\": [" + objects + "]" + extraTopLevel + "}";
}

host::ObjectTemplate DrawnLevelTemplate(const std::vector<std::string_view>& rows,
                                        const host::ComponentRegistry& registry) {
    LevelLoad load = ParseLevelFile(LevelJson(rows), "drawn.json", registry);
    EXPECT_TRUE(load.file.has_value()) << load.errors.ToString();
    return load.file ? load.file->level : host::ObjectTemplate{};
}

const host::ComponentRegistry& LevelRegistry() {
    static const host::ComponentRegistry registry = [] {
        host::ComponentRegistry r;
        RegisterLevelComponents(r);
        r.Add<ClipProbe>("ClipProbe");
        return r;
    }();
    return registry;
}

}  // namespace annelid::testing
