// A temporary game directory for one test, removed afterwards, with a
// helper to write a small horse file of chosen horses.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "horses/horse_record.h"

namespace verdano::testing {

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("verdano-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The same for a file anywhere.
    static void WriteTo(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string ReadFrom(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path path_;
};

// The temporary files of whole-file writes left in dir: none once a write
// has ended, whether it failed or not.
inline std::vector<std::string> TemporariesIn(const std::filesystem::path& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0) found.push_back(name);
    }
    return found;
}

// A plain horse with even ratings; tests change what matters to them.
inline HorseRecord MakeHorse(int number, const std::string& name, const std::string& colour = "B") {
    HorseRecord h;
    std::string num = std::to_string(number);
    h.Number = std::string(3 - num.size(), '0') + num;
    h.Name = name;
    h.Name.resize(25, ' ');
    h.Abbrev = name.substr(0, 11);
    h.Abbrev.resize(11, ' ');
    h.Colour = colour;
    h.Consistency = 10;
    h.DirtFactor = 10;
    h.TurfFactor = 10;
    h.Rating6f = 72;
    for (int k = 1; k <= 6; ++k) h.Furlong6f[k] = 12;
    h.Rating8f = 96;
    for (int k = 1; k <= 8; ++k) h.Furlong8f[k] = 12;
    return h;
}

// Writes HORSES.VD from the horses given, in order (horse k at record k).
inline void WriteHorseFile(const TempDir& dir, const std::vector<HorseRecord>& horses) {
    std::string bytes;
    for (const auto& h : horses) bytes += FormatHorseRecord(h);
    dir.WriteFile("HORSES.VD", bytes);
}

// n plain horses named "Horse 1" ... "Horse n".
inline std::vector<HorseRecord> PlainHorses(int n) {
    std::vector<HorseRecord> out;
    for (int k = 1; k <= n; ++k) out.push_back(MakeHorse(k, "Horse " + std::to_string(k)));
    return out;
}

}  // namespace verdano::testing
