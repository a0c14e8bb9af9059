#include "brevant/pages/video/mpeg2idct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace {

constexpr int kWidth = 176, kHeight = 144, kFrames = 15;

// Moving waves and a moving square over fine noise: dense and sparse blocks, intra and inter.
std::string MakeFrames() {
    std::ostringstream out;
    out << "YUV4MPEG2 W" << kWidth << " H" << kHeight << " F25:1 Ip A1:1 C420jpeg\n";
    std::uint32_t noise = 12345;
    for (int t = 0; t < kFrames; ++t) {
        out << "FRAME\n";
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                noise = noise * 1103515245 + 12345;
                bool square = std::abs(x - 30 - 6 * t) < 12 && std::abs(y - 40 - 3 * t) < 12;
                double wave = 90 * std::sin((x + 3 * t) / 7.0) * std::cos((y - 2 * t) / 9.0);
                out.put(static_cast<char>(square ? 240 : 120 + wave + (noise >> 28)));
            }
        for (int plane = 0; plane < 2; ++plane)
            for (int y = 0; y < kHeight / 2; ++y)
                for (int x = 0; x < kWidth / 2; ++x)
                    out.put(static_cast<char>(128 + 60 * std::sin((plane ? y : x) / 5.0 + t / 3.0)));
    }
    return out.str();
}

// An MPEG-2 elementary stream of the frames, with two B pictures between references.
std::string EncodeFixture(const qmtest::TempRoot& root) {
    root.WriteFile("in.y4m", MakeFrames());
    std::string in = (root.Path() / "in.y4m").string(), out = (root.Path() / "out.m2v").string();
    qmtest::ChildProcess encoder("/bin/sh", {"-c", "mpeg2enc -v 0 -f 3 -R 2 -g 6 -G 6 -q 3 -b 8000 -o '" + out + "' < '" + in + "'"});
    EXPECT_EQ(encoder.Wait(), 0) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";
    std::ifstream file(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct Picture {
    std::vector<std::uint8_t> samples;  // luma, then Cb and Cr
    int codingType;
};

std::vector<Picture> Decode(const std::string& stream) {
    mpeg2dec_t* decoder = mpeg2_init();
    const mpeg2_info_t* info = mpeg2_info(decoder);
    auto* bytes = reinterpret_cast<std::uint8_t*>(const_cast<char*>(stream.data()));
    mpeg2_buffer(decoder, bytes, bytes + stream.size());
    std::vector<Picture> pictures;
    for (mpeg2_state_t state; (state = mpeg2_parse(decoder)) != STATE_BUFFER;) {
        if ((state != STATE_SLICE && state != STATE_END) || !info->display_fbuf) continue;
        const mpeg2_sequence_t& s = *info->sequence;
        std::size_t luma = s.width * s.height, chroma = s.chroma_width * s.chroma_height;
        Picture picture{{}, static_cast<int>(info->display_picture->flags & PIC_MASK_CODING_TYPE)};
        for (int plane = 0; plane < 3; ++plane) {
            const std::uint8_t* p = info->display_fbuf->buf[plane];
            picture.samples.insert(picture.samples.end(), p, p + (plane ? chroma : luma));
        }
        pictures.push_back(std::move(picture));
    }
    mpeg2_close(decoder);
    return pictures;
}

// The library lays blocks out for the IDCT it picks on its first call, once per process (ctest
// runs each test in a process of its own).
void ExpectOwnIdctDecodesLikeTheLibrarys(std::uint32_t accel) {
    mpeg2_accel(accel);
    qmtest::TempRoot root;
    std::string stream = EncodeFixture(root);
    ASSERT_FALSE(stream.empty());

    std::vector<Picture> library = Decode(stream);
    ASSERT_TRUE(InstallOwnIdct());
    std::vector<Picture> own = Decode(stream);
    RestoreLibraryIdct();
    EXPECT_EQ(Decode(stream)[3].samples, library[3].samples);  // the library's own is back

    ASSERT_EQ(library.size(), std::size_t{kFrames});
    ASSERT_EQ(own.size(), library.size());
    int bPictures = 0, peak = 0;
    long differing = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        bPictures += own[i].codingType == PIC_FLAG_CODING_TYPE_B;
        ASSERT_EQ(own[i].samples.size(), library[i].samples.size());
        for (std::size_t j = 0; j < own[i].samples.size(); ++j) {
            int error = std::abs(own[i].samples[j] - library[i].samples[j]);
            peak = std::max(peak, error);
            differing += error != 0;
        }
    }
    EXPECT_GE(bPictures, 8);
    EXPECT_LE(peak, 2);
    EXPECT_GT(differing, 0) << "our IDCT was not called";
    ::testing::Test::RecordProperty("peak", peak);
    ::testing::Test::RecordProperty("differing", std::to_string(differing));
}

TEST(Mpeg2Idct, DecodesLikeTheIdctPickedForThisProcessor) { ExpectOwnIdctDecodesLikeTheLibrarys(MPEG2_ACCEL_DETECT); }

TEST(Mpeg2Idct, DecodesLikeThePlainIdctOfTheLibrary) { ExpectOwnIdctDecodesLikeTheLibrarys(0); }

}  // namespace
