#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/nrbf/writer.h"
#include "sample_documents.h"

// Writes the round-trip sample documents as the reader fuzzer's seed corpus.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nrbf_seed_corpus DIR\n";
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const annelid::testing::SampleDocument& sample : annelid::testing::SampleDocuments()) {
        host::nrbf::Result<std::vector<std::uint8_t>> bytes = host::nrbf::Write(sample.document);
        if (!bytes) {
            std::cerr << sample.name << ": " << bytes.error().ToString() << "\n";
            return 1;
        }
        std::filesystem::path file = folder / (sample.name + ".nrbf");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            std::cerr << file << ": cannot write\n";
            return 1;
        }
        std::cout << file.string() << " (" << bytes->size() << " bytes)\n";
    }
    return 0;
}
