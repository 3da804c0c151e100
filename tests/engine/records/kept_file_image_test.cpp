// A kept image is sized to its file and read over without being cleared first: every refresh
// must hold exactly the file's bytes, whether the file grew, shrank or is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/records/kept_file_image.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

std::vector<uint8_t> pattern(std::size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

std::vector<uint8_t> held(const KeptFileImage& image) { return {image.bytes().begin(), image.bytes().end()}; }

class KeptFileImageTest : public testing::WithTempRoot {};

TEST_F(KeptFileImageTest, EachReadHoldsExactlyTheFilesBytes) {
    const std::filesystem::path path = root.path() / "image.dat";
    KeptFileImage image;
    image.enabled = false;  // every refresh reads, as a file changed a moment ago is read
    // Large, then small (the kept capacity holds the large file's bytes beyond the small
    // one's end), then larger than before, then empty.
    for (const auto& [size, seed] : std::vector<std::pair<std::size_t, uint8_t>>{{70000, 1}, {433, 9}, {90001, 3}, {0, 5}}) {
        const std::vector<uint8_t> bytes = pattern(size, seed);
        testing::writeBytes(path, bytes);
        ASSERT_EQ(image.refresh(path), KeptFileImage::Outcome::Read) << size;
        EXPECT_EQ(held(image), bytes) << size;
    }
    std::filesystem::remove(path);
    EXPECT_EQ(image.refresh(path), KeptFileImage::Outcome::Missing);
    EXPECT_TRUE(image.bytes().empty());
}

}  // namespace
}  // namespace tinctor::engine
