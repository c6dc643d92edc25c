#include "host/ui/font_files.h"

#include <system_error>

namespace host {

std::vector<FontSource> DefaultFontSources() {
    return {
        {"DejaVu Sans",
         "fonts-dejavu-core",
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"},
         0},
        {"WenQuanYi Micro Hei",
         "fonts-wqy-microhei",
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/local/share/fonts/wqy-microhei.ttc"},
         0},
    };
}

std::optional<std::vector<FontFile>> LocateFonts(std::span<const FontSource> sources, LoadErrors& errors) {
    std::vector<FontFile> found;
    bool missing = false;
    for (const FontSource& source : sources) {
        const std::filesystem::path* hit = nullptr;
        for (const auto& candidate : source.candidates) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) {
                hit = &candidate;
                break;
            }
        }
        if (hit) {
            found.push_back({source.name, *hit, source.faceIndex});
            continue;
        }
        std::string tried;
        for (const auto& candidate : source.candidates)
            tried += (tried.empty() ? "" : ", ") + candidate.string();
        errors.Add({source.candidates.empty() ? source.name : source.candidates.front().string(), "", "",
                    "font '" + source.name + "' is missing: none of " + tried +
                        " exists (install the Debian package " + source.package + ")"});
        missing = true;
    }
    if (missing)
        return std::nullopt;
    return found;
}

}  // namespace host
