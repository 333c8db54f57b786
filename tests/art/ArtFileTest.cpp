/*
 * Writes two small art families to a file in a temporary directory and reads them back. The
 * fixture writes the file afresh for each test and keeps the families as the reference to compare
 * with. One test checks every sprite and clip field by field; the other checks that unusable files
 * and unknown families give no result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "art/ArtFile.h"
#include "support/TestEngine.h"

namespace {

std::shared_ptr<engine::Sprite> sprite(const std::string& name, int width, int height) {
    auto made = std::make_shared<engine::Sprite>();
    made->name = name;
    made->width = width;
    made->height = height;
    made->pixelsPerUnit = 64;
    for (int i = 0; i < width * height; ++i) {
        // Every pixel gets its own value, so lost or shifted pixels show up: a 7 by 5 sprite runs
        // from 0x10203040 to 0x10203062.
        made->pixels.push_back(0x10203040u + static_cast<std::uint32_t>(i));
    }
    return made;
}

class ArtFile : public ::testing::Test {
protected:
    void SetUp() override {
        app::ArtSet home;
        // Unequal sides reveal a swapped width and height; the 1 by 1 sprite below is the smallest
        // case.
        home.addSprite(sprite("Home/Map", 7, 5));
        home.addSprite(sprite("Home/Dot", 1, 1));
        auto tune = std::make_shared<engine::AudioClip>();
        tune->name = "Home/Music";
        tune->sampleRate = 22050;
        tune->samples = {0.0f, 0.5f, -0.25f};
        home.addClip(tune);
        app::ArtSet gears;
        gears.addSprite(sprite("Gears/1", 3, 4));
        families.emplace("Home", home);
        families.emplace("Gears", gears);
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads a file
        // that was not written.
        ASSERT_TRUE(app::writeArtFile(file, families, error)) << error;
    }

    // Must stay above file: members are initialised in declaration order, and file's path is built
    // from dir.
    testing_support::TempDir dir;
    std::filesystem::path file = dir.path() / "art.bin";
    app::ArtFamilies families;
};

TEST_F(ArtFile, EachFamilyReadsBackAsItWasDrawn) {
    // "Gears" has no clips, so a family with an empty clip list is covered too.
    for (const auto& [name, drawn] : families) {
        std::string error;
        const auto read = app::readArtFamily(file, name, error);
        ASSERT_TRUE(read) << name << ": " << error;
        // Has to be fatal, because the loop indexes both lists by the drawn count.
        ASSERT_EQ(read->sprites().size(), drawn.sprites().size());
        for (std::size_t i = 0; i < drawn.sprites().size(); ++i) {
            const auto& mine = *read->sprites()[i];
            const auto& theirs = *drawn.sprites()[i];
            EXPECT_EQ(mine.name, theirs.name);
            EXPECT_EQ(mine.width, theirs.width);
            EXPECT_EQ(mine.height, theirs.height);
            EXPECT_EQ(mine.pixelsPerUnit, theirs.pixelsPerUnit);
            EXPECT_EQ(mine.pixels, theirs.pixels);
        }
        ASSERT_EQ(read->clips().size(), drawn.clips().size());
        for (std::size_t i = 0; i < drawn.clips().size(); ++i) {
            EXPECT_EQ(read->clips()[i]->name, drawn.clips()[i]->name);
            EXPECT_EQ(read->clips()[i]->sampleRate, drawn.clips()[i]->sampleRate);
            // Exact equality, so a format that lost precision on these samples would fail.
            EXPECT_EQ(read->clips()[i]->samples, drawn.clips()[i]->samples);
        }
    }
}

// The game then draws the art itself, so a bad file only costs time; it must never hand out broken pieces.
TEST_F(ArtFile, AMissingCutShortOrForeignFileOrAnUnknownFamilyIsRefused) {
    std::string error;
    EXPECT_FALSE(app::readArtFamily(file, "Result", error));
    EXPECT_NE(error.find("no art \"Result\""), std::string::npos) << error;
    EXPECT_FALSE(app::readArtFamily(dir.path() / "absent.bin", "Home", error));

    const auto size = std::filesystem::file_size(file);
    // From a single lost byte down to 3 bytes left; "Home" must be refused each time, wherever its
    // data lies in the file.
    for (const auto cut : {size - 1, size / 2, std::uintmax_t{20}, std::uintmax_t{3}}) {
        // Each round reuses cut.bin, and without overwrite_existing the second copy would throw.
        std::filesystem::copy_file(file, dir.path() / "cut.bin",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(dir.path() / "cut.bin", cut);
        // Without this, the message of an earlier refusal would satisfy the check below.
        error.clear();
        EXPECT_FALSE(app::readArtFamily(dir.path() / "cut.bin", "Home", error)) << "cut to " << cut;
        EXPECT_FALSE(error.empty());
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // read.
    std::ofstream(dir.path() / "foreign.bin") << "PNG and then some more bytes than a header";
    EXPECT_FALSE(app::readArtFamily(dir.path() / "foreign.bin", "Home", error));
    EXPECT_NE(error.find("not an art file"), std::string::npos) << error;
}

}  // namespace
