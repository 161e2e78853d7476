// What every fuzz target shares: a scratch game directory of its own (never
// the build's game directory), a check that stops the run with a message,
// and a random source that gives the same race for the same bytes.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/random.h"

namespace verdano::fuzzing {

// Stops the run the way the fuzzer reports a crash, naming what broke.
[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}
#define FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : ::verdano::fuzzing::Broken(#condition, __FILE__, __LINE__))

// A game directory made once per process under the temporary folder and
// emptied before every input; removed when the process ends.
class ScratchDir {
public:
    static ScratchDir& Get() {
        static ScratchDir dir;
        return dir;
    }
    const std::filesystem::path& path() const { return path_; }

    // Empty again, for the next input.
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
    void Write(const std::string& name, std::string_view bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::optional<std::string> Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

private:
    ScratchDir() {
        std::string base = (std::filesystem::temp_directory_path() / "verdano-fuzz-XXXXXX").string();
        if (!::mkdtemp(base.data())) Broken("cannot make a scratch directory", __FILE__, __LINE__);
        path_ = base;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Get().path_, ec);
        });
    }
    std::filesystem::path path_;
};

// The same draws for the same input: reseeding starts the sequence again.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint32_t seed) : seed_(seed), engine_(seed) {}
    float Next() override { return static_cast<float>(engine_() >> 8) * 0x1p-24f; }
    void Reseed() override { engine_.seed(seed_); }

private:
    std::uint32_t seed_;
    std::mt19937 engine_;
};

// A seed taken from the bytes, so each input always runs the same race.
inline std::uint32_t SeedOf(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace verdano::fuzzing
