// Renders the game's sound recipes into WAV files, to listen to them or to
// measure them with sox: sound-render OUT_DIR [--content DIR] [NAME...]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sound_library.h"
#include "host/audio/sound_synth.h"

namespace {

void WriteLittle(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::filesystem::path& path, const host::SoundClip& clip) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t data = static_cast<uint32_t>(clip.samples.size() * 2);
    out.write("RIFF", 4);
    WriteLittle(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    WriteLittle(out, 16, 4);
    WriteLittle(out, 1, 2);  // PCM
    WriteLittle(out, static_cast<uint32_t>(clip.channels), 2);
    WriteLittle(out, static_cast<uint32_t>(clip.sampleRate), 4);
    WriteLittle(out, static_cast<uint32_t>(clip.sampleRate * clip.channels * 2), 4);
    WriteLittle(out, static_cast<uint32_t>(clip.channels * 2), 2);
    WriteLittle(out, 16, 2);
    out.write("data", 4);
    WriteLittle(out, data, 4);
    for (int16_t s : clip.samples)
        WriteLittle(out, static_cast<uint16_t>(s), 2);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = ANNELID_DEFAULT_CONTENT_DIR;
    std::filesystem::path outDir;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc)
            content = argv[++i];
        else if (outDir.empty())
            outDir = argv[i];
        else
            names.emplace_back(argv[i]);
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: sound-render OUT_DIR [--content DIR] [NAME...]\n");
        return 2;
    }
    annelid::SoundLibrary library;
    host::LoadErrors errors;
    library.LoadFolder(content / "sounds", errors);
    for (const auto& e : errors.All())
        std::fprintf(stderr, "sound-render: %s\n", e.ToString().c_str());
    if (names.empty())
        names = library.bank().Names();
    std::filesystem::create_directories(outDir);
    int written = 0;
    for (const std::string& name : names) {
        const host::SoundRecipe* recipe = library.bank().Recipe(name);
        if (!recipe) {
            std::fprintf(stderr, "sound-render: no clip '%s'\n", name.c_str());
            continue;
        }
        auto clip = host::RenderSoundRecipe(*recipe, host::RecipeSeed(name));
        const auto path = outDir / (name + ".wav");
        if (WriteWav(path, *clip)) {
            std::printf("%s %.3f s\n", path.string().c_str(), clip->Duration());
            ++written;
        }
    }
    return errors.Empty() && written == static_cast<int>(names.size()) ? 0 : 1;
}
