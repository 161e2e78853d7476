// Checks the files shipped with the game (VERDANO_ASSETS points at them): the
// stock of horses must be valid records that let every race type run from a
// fresh install, and every picture, sound and help topic the game asks for
// must be there in the form it expects.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "horses/horse_record.h"
#include "platform/text_format.h"

namespace verdano {
namespace {

std::filesystem::path AssetsDir() {
    const char* dir = std::getenv("VERDANO_ASSETS");
    return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

#define REQUIRE_ASSETS()                                                          \
    if (AssetsDir().empty()) GTEST_SKIP() << "VERDANO_ASSETS is not set (run through ctest)"

// The largest field, with a full stable of ten owned horses kept out of the draw.
constexpr int kFullFieldWithFullStable = 12 + 10;

TEST(StockHorses, EveryRecordIsAValidHorseInTheGamesOwnFormat) {
    REQUIRE_ASSETS();
    std::string bytes = ReadAll(AssetsDir() / "HORSES.VD");
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.size() % kHorseRecordLength, 0u);
    const int count = static_cast<int>(bytes.size() / kHorseRecordLength);
    EXPECT_GE(count, 300);
    EXPECT_LE(count, kMaxHorses);

    std::set<std::string> names;
    std::set<std::string> colours;
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE("horse " + std::to_string(n));
        std::string rec = bytes.substr(static_cast<std::size_t>(n - 1) * kHorseRecordLength,
                                       kHorseRecordLength);
        EXPECT_EQ(rec.substr(117), "\r\n");
        EXPECT_EQ(rec[39], ' ');  // column 40, the rest code, blank on a fresh install
        HorseRecord h = ParseHorseRecord(rec);
        EXPECT_EQ(FormatHorseRecord(h), rec);  // zero-padded, nothing stray in any column
        EXPECT_EQ(h.Number, ZeroPad(n, 3));

        std::string name = Trim(h.Name);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
        EXPECT_FALSE(Trim(h.Abbrev).empty());
        for (char c : rec.substr(3, 36)) EXPECT_TRUE(c >= 32 && c < 127) << "in " << name;
        EXPECT_TRUE(h.Colour == "B" || h.Colour == "G" || h.Colour == "R") << h.Colour;
        colours.insert(h.Colour);

        EXPECT_GE(h.Consistency, 8);
        EXPECT_LE(h.Consistency, 10);
        for (int f : {h.DirtFactor, h.TurfFactor}) {
            EXPECT_GE(f, 7);
            EXPECT_LE(f, 10);
        }
        int sum6 = 0, sum8 = 0;
        for (int k = 1; k <= 6; ++k) {
            sum6 += h.Furlong6f[k];
            EXPECT_GE(h.Furlong6f[k], 7);
            EXPECT_LE(h.Furlong6f[k], 16);
        }
        for (int k = 1; k <= 8; ++k) {
            sum8 += h.Furlong8f[k];
            EXPECT_GE(h.Furlong8f[k], 7);
            EXPECT_LE(h.Furlong8f[k], 16);
        }
        EXPECT_EQ(h.Rating6f, sum6);
        EXPECT_EQ(h.Rating8f, sum8);
        EXPECT_GE(h.Rating6f, 65);
        EXPECT_LE(h.Rating6f, 79);
        EXPECT_GE(h.Rating8f, 85);
        EXPECT_LE(h.Rating8f, 99);
        EXPECT_GE(h.Rating8f, h.Rating6f + 15);
        EXPECT_LE(h.Rating8f, h.Rating6f + 25);

        // A record that could have been run: places within starts, and earnings
        // between the smallest and the largest shares those places can pay
        // (purses from $10,000 to the $68,000 of a twelve-horse stakes).
        int placed = h.Firsts + h.Seconds + h.Thirds + h.Fourths;
        EXPECT_GE(h.Starts, placed);
        std::int64_t least = h.Firsts * 6000LL + h.Seconds * 2200LL + h.Thirds * 1200LL + h.Fourths * 600LL;
        std::int64_t most = h.Firsts * 40800LL + h.Seconds * 14960LL + h.Thirds * 8160LL + h.Fourths * 4080LL;
        EXPECT_GE(h.Earnings, least);
        EXPECT_LE(h.Earnings, most);

        EXPECT_EQ(h.LastRaceNo, 0);  // there is no race history yet
        EXPECT_EQ(h.LastFinish6f, "00/00");
        EXPECT_EQ(h.LastFinish8f, "00/00");
    }
    EXPECT_EQ(colours.size(), 3u);  // all three coats run
}

TEST(StockHorses, EveryRaceTypeCanFillTheLargestFieldFromAFreshInstall) {
    REQUIRE_ASSETS();
    std::string bytes = ReadAll(AssetsDir() / "HORSES.VD");
    int maidens = 0, stakes = 0, claiming = 0, unraced = 0;
    for (std::size_t at = 0; at + kHorseRecordLength <= bytes.size(); at += kHorseRecordLength) {
        HorseRecord h = ParseHorseRecord(bytes.substr(at, kHorseRecordLength));
        if (h.Firsts == 0) ++maidens;
        if (h.Firsts >= 2 && h.Earnings >= 25000) ++stakes;
        if (!(h.Starts > 5 && h.Earnings / h.Starts >= 5000)) ++claiming;
        if (h.Starts == 0) ++unraced;
    }
    EXPECT_GE(maidens, kFullFieldWithFullStable);
    EXPECT_GE(stakes, kFullFieldWithFullStable);
    EXPECT_GE(claiming, kFullFieldWithFullStable);
    EXPECT_GT(unraced, 0);              // some first-time starters
    EXPECT_GT(maidens - unraced, 0);    // and maidens still trying
}

// Width and height from a PNG's IHDR chunk (big-endian, bytes 16 to 23).
bool PngSize(const std::filesystem::path& file, std::uint32_t& w, std::uint32_t& h) {
    std::string b = ReadAll(file);
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
        return false;
    auto be = [&b](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
        return v;
    };
    w = be(16);
    h = be(20);
    return true;
}

TEST(StockAssets, EveryPictureIsThereInItsSize) {
    REQUIRE_ASSETS();
    struct Expect {
        std::string name;
        std::uint32_t w, h;
    };
    std::vector<Expect> pictures = {{"board.png", 172, 93}, {"icon.png", 64, 64}};
    for (int k = 1; k <= 3; ++k) pictures.push_back({"about_" + std::to_string(k) + ".png", 32, 32});
    for (int k = 0; k < 108; ++k) pictures.push_back({"stride_" + ZeroPad(k, 3) + ".png", 32, 32});
    for (const auto& p : pictures) {
        std::uint32_t w = 0, h = 0;
        ASSERT_TRUE(PngSize(AssetsDir() / "art" / p.name, w, h)) << p.name;
        EXPECT_EQ(w, p.w) << p.name;
        EXPECT_EQ(h, p.h) << p.name;
    }
}

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

TEST(StockAssets, EverySoundIsShortMonoPcm) {
    REQUIRE_ASSETS();
    for (int k = 1; k <= 5; ++k) {
        std::string name = "VD" + ZeroPad(k, 3) + ".WAV";
        SCOPED_TRACE(name);
        std::string b = ReadAll(AssetsDir() / name);
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(b.substr(8, 4), "WAVE");
        EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
        EXPECT_EQ(b.substr(12, 4), "fmt ");
        EXPECT_EQ(Le(b, 20, 2), 1u);      // PCM
        EXPECT_EQ(Le(b, 22, 2), 1u);      // mono
        EXPECT_EQ(Le(b, 24, 4), 22050u);  // samples per second
        EXPECT_EQ(Le(b, 34, 2), 16u);     // bits
        EXPECT_EQ(b.substr(36, 4), "data");
        std::uint32_t data = Le(b, 40, 4);
        EXPECT_EQ(data, b.size() - 44);
        double seconds = data / 2.0 / 22050.0;
        EXPECT_GT(seconds, 0.3);
        // The bell rings at every furlong call, so it must be over well before the next.
        EXPECT_LE(seconds, k == 2 ? 1.0 : 3.0);
    }
}

TEST(StockAssets, HelpFileHoldsTheThreeTopics) {
    REQUIRE_ASSETS();
    std::string help = ReadAll(AssetsDir() / "VD.HLP");
    ASSERT_FALSE(help.empty());
    for (const char* anchor : {"<a name=\"41004\">", "<a name=\"41016\">", "<a name=\"41019\">"})
        EXPECT_NE(help.find(anchor), std::string::npos) << anchor;
    for (const char* link : {"href=\"#41004\"", "href=\"#41016\"", "href=\"#41019\""})
        EXPECT_NE(help.find(link), std::string::npos) << link;
}

}  // namespace
}  // namespace verdano
