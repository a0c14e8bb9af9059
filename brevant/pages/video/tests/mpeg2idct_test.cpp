/*
 * Decodes one encoded stream with libmpeg2 three times, with the library's IDCT, with ours
 * installed and with the library's restored, and compares the samples. The order matters: the
 * acceleration is chosen before the first decoder exists, and the baseline is taken before ours
 * goes in.
 */
#include "brevant/pages/video/mpeg2idct.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

#include "brevant/pages/video/tests/mpeg2fixture.h"

namespace {

constexpr int kWidth = 176, kHeight = 144, kFrames = 15;

struct Picture {
    std::vector<std::uint8_t> samples;  // luma, then Cb and Cr
    int codingType;
};

// The whole stream is handed over as one buffer, so STATE_BUFFER, the call for more bytes, means
// the end of it. Pictures come out in display order, with each B picture before the later
// reference it was predicted from.
std::vector<Picture> Decode(const std::string& stream) {
    mpeg2dec_t* decoder = mpeg2_init();
    const mpeg2_info_t* info = mpeg2_info(decoder);
    auto* bytes = reinterpret_cast<std::uint8_t*>(const_cast<char*>(stream.data()));
    mpeg2_buffer(decoder, bytes, bytes + stream.size());
    std::vector<Picture> pictures;
    for (mpeg2_state_t state; (state = mpeg2_parse(decoder)) != STATE_BUFFER;) {
        // There is no display buffer until a picture is due; the last reference picture comes out
        // only at STATE_END.
        if ((state != STATE_SLICE && state != STATE_END) || !info->display_fbuf) continue;
        const mpeg2_sequence_t& s = *info->sequence;
        std::size_t luma = s.width * s.height, chroma = s.chroma_width * s.chroma_height;
        Picture picture{{}, static_cast<int>(info->display_picture->flags & PIC_MASK_CODING_TYPE)};
        for (int plane = 0; plane < 3; ++plane) {
            const std::uint8_t* p = info->display_fbuf->buf[plane];
            // Copied, since the decoder uses its frame buffers again for later pictures.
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
    const std::string stream =
        mpeg2test::Encode(kWidth, kHeight, kFrames, [](int t) { return mpeg2test::WaveFrame(kWidth, kHeight, t); });
    ASSERT_FALSE(stream.empty()) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";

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
    // Two B pictures between references make about ten in 15 frames.
    EXPECT_GE(bPictures, 8);
    // Rounding differences in a reference picture carry over into the pictures predicted from it,
    // so they can add up beyond one step.
    EXPECT_LE(peak, 2);
    // Without this, an installation that had no effect would pass with a peak of 0.
    EXPECT_GT(differing, 0) << "our IDCT was not called";
    ::testing::Test::RecordProperty("peak", peak);
    ::testing::Test::RecordProperty("differing", std::to_string(differing));
}

TEST(Mpeg2Idct, DecodesLikeTheIdctPickedForThisProcessor) { ExpectOwnIdctDecodesLikeTheLibrarys(MPEG2_ACCEL_DETECT); }

TEST(Mpeg2Idct, DecodesLikeThePlainIdctOfTheLibrary) { ExpectOwnIdctDecodesLikeTheLibrarys(0); }

}  // namespace
