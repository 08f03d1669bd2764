// Runs a fuzz target's LLVMFuzzerTestOneInput over the files given and every
// file in the folders given, a folder's in name order, naming each before it
// runs so that a crash says which input it was: how the ordinary test suite
// replays the fuzzers' corpora and the inputs that once failed, in any build
// and without libFuzzer. A missing folder counts as empty, since git keeps no
// empty folders and a target's regressions folder comes with its first find.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

// The inputs at `path`: the file itself, or the regular files in the folder.
std::vector<fs::path> InputsAt(const fs::path& path) {
    if (!fs::is_directory(path))
        return {path};
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(path))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// Runs the target over one file's bytes, held in a buffer of exactly their
// size, as libFuzzer holds them, so that a read past the end shows.
bool Replay(const fs::path& path) {
    std::error_code error;
    const size_t size = fs::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    std::unique_ptr<uint8_t[]> input;
    if (!error && in) {
        input = std::make_unique<uint8_t[]>(size);
        in.read(reinterpret_cast<char*>(input.get()), static_cast<std::streamsize>(size));
    }
    if (error || !in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::printf("replaying %s (%zu bytes)\n", path.c_str(), size);
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(input.get(), size);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: fuzz_<target>_replay <file or folder>...\n", stderr);
        return 2;
    }
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        if (!fs::exists(argv[i])) {
            std::printf("nothing at %s\n", argv[i]);
            continue;
        }
        for (const fs::path& input : InputsAt(argv[i])) {
            if (!Replay(input))
                return 1;
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return 0;
}
