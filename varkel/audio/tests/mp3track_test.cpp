// An MP3 track's length and bit-rate kind, read from files the test encodes, and a file that is
// not MP3.
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/rootfolder.h"
#include "tests/support/temproot.h"
#include "varkel/audio/mp3track.h"

namespace {

constexpr int kRate = 44100;

// Seconds of a tone whose pitch rises and falls, so that a variable-rate encoder varies its frames.
std::vector<unsigned char> Encode(int seconds, bool variable) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    if (variable) {
        lame_set_VBR(lame, vbr_default);
        lame_set_VBR_quality(lame, 2);
    } else {
        lame_set_brate(lame, 128);
    }
    lame_set_bWriteVbrTag(lame, 0);
    EXPECT_GE(lame_init_params(lame), 0);
    std::vector<short> pcm(static_cast<std::size_t>(kRate * seconds));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        pcm[i] = static_cast<short>(12000 * std::sin(2 * M_PI * (200 + 1800 * std::fabs(std::sin(t * 3))) * t) *
                                    (i % 22050 < 11025 ? 1.0 : 0.05));
    }
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 8192);
    int n = lame_encode_buffer(lame, pcm.data(), nullptr, static_cast<int>(pcm.size()), mp3.data(), static_cast<int>(mp3.size()));
    EXPECT_GE(n, 0);
    n += lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    lame_close(lame);
    mp3.resize(static_cast<std::size_t>(n));
    return mp3;
}

class MP3TrackTest : public testing::Test {
protected:
    QMT_TRACK TrackFile(const char16_t* path, const std::vector<unsigned char>& bytes) {
        const std::filesystem::path file = platform::MapPath(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        QMT_TRACK track;
        track.path = CQMString(path);
        track.nLength = 99;
        return track;
    }

    qmtest::TempRoot root;
};

TEST_F(MP3TrackTest, TheLengthOfAConstantAndAVariableBitRateFileComesFromTheirFrames) {
    CMP3Track constant(TrackFile(u"C:\\MUSIC\\constant.mp3", Encode(3, false)));
    EXPECT_FALSE(constant.FormatError());
    EXPECT_EQ(constant.CalcTrackLengthFromFrames(), 3);
    EXPECT_EQ(constant.VBR(), 0);
    EXPECT_EQ(constant.TotalSeconds(), 3);

    CMP3Track variable(TrackFile(u"C:\\MUSIC\\variable.mp3", Encode(4, true)));
    EXPECT_FALSE(variable.FormatError());
    EXPECT_EQ(variable.CalcTrackLengthFromFrames(), 4);
    EXPECT_EQ(variable.VBR(), CMP3Track::kVBR);

    unsigned char first[4] = {};
    ASSERT_EQ(constant.ReadBytes(first, 4), 4);
    EXPECT_EQ(first[0], 0xFF);
}

TEST_F(MP3TrackTest, AFileThatIsNotMP3IsAFormatErrorAndPlaysNothing) {
    const std::string text = "not an MP3 file at all\n";
    CMP3Track notMP3(TrackFile(u"C:\\MUSIC\\notes.mp3", std::vector<unsigned char>(text.begin(), text.end())));
    EXPECT_TRUE(notMP3.FormatError());
    EXPECT_EQ(notMP3.CalcTrackLengthFromFrames(), 0);
    EXPECT_EQ(notMP3.TotalSeconds(), 99);
    unsigned char byte = 0;
    EXPECT_EQ(notMP3.ReadBytes(&byte, 1), 0);

    QMT_TRACK missing;
    missing.path = CQMString(u"C:\\MUSIC\\missing.mp3");
    EXPECT_TRUE(CMP3Track(missing).FormatError());
}

}  // namespace
