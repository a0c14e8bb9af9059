// The Veo camera on its simulator: the login, the stream's pictures decoded for the viewers with
// the camera's sound, the steps, the size, and the faults of the camera's side.
#include <optional>

#include "platform/registrykey.h"
#include "varkel/runtime/photopicture.h"
#include "veocamfixture.h"

namespace qmtest {
namespace {

// The colour in the middle of a viewer's JPEG picture and its size.
struct Seen {
    int width, height;
    int r, g, b;
};
// Gives nothing when the JPEG cannot be decoded, so callers test the result before they use it.
std::optional<Seen> Look(const std::vector<std::uint8_t>& jpeg) {
    const std::optional<CRgbImage> image = DecodePicture(jpeg, 4096, 4096);
    if (!image) return std::nullopt;
    // Rows follow each other without padding, three bytes a pixel: for 160 x 120 the middle is at
    // (60 * 160 + 80) * 3 = 29040.
    const std::size_t at = (static_cast<std::size_t>(image->height / 2) * image->width + image->width / 2) * 3;
    return Seen{image->width, image->height, image->rgb[at], image->rgb[at + 1], image->rgb[at + 2]};
}
// JPEG is lossy, so a colour channel may be off by up to 6.
bool Near(int a, int b) { return std::abs(a - b) <= 6; }
// A test cannot tell which picture a viewer got last, so the colour of any of the first eight
// payloads will do.
bool OnePayloadColour(const Seen& seen) {
    for (int picture = 0; picture < 8; ++picture) {
        const CameraColour c = VeoCameraSimulator::PayloadColour(picture);
        if (Near(seen.r, c.r) && Near(seen.g, c.g) && Near(seen.b, c.b)) return true;
    }
    return false;
}

TEST_F(VeoCamTest, DecodedPicturesAndTheSoundReachTheViewer) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    RecordingViewer* viewer = Attach(true);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 3 && viewer->NSamples() >= 1000; }));
    std::vector<std::uint8_t> last;
    {
        // Frames are added while the test runs, so the last one is copied under the viewer's lock
        // and decoded after it is released.
        std::lock_guard<std::mutex> lock(viewer->m_lock);
        last = viewer->frames.back();
    }
    const std::optional<Seen> seen = Look(last);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->width, 160);
    EXPECT_EQ(seen->height, 120);
    EXPECT_TRUE(OnePayloadColour(*seen)) << seen->r << " " << seen->g << " " << seen->b;
    const std::vector<std::int16_t> sent = sim->ToneSent();
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    ASSERT_GE(sent.size(), 1000u);
    // Both sides are compared from their first sample, so a block lost, repeated or out of order
    // near the start would show. The wait above and the size check before this keep both ranges
    // inside their vectors.
    EXPECT_EQ(std::vector<std::int16_t>(viewer->samples.begin(), viewer->samples.begin() + 1000),
              std::vector<std::int16_t>(sent.begin(), sent.begin() + 1000));
}

TEST_F(VeoCamTest, TheLoginCarriesTheCredentialsInTheirFieldsAndNoTraceShowsThem) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    Attach();
    // The start is the third message, after the login and the set-mode, so once it has been
    // counted the first three can be read below.
    ASSERT_TRUE(PassUntil([&] { return sim->Count(1) == 1; }));
    const std::vector<VeoCameraSimulator::Received> messages = sim->Messages();
    ASSERT_FALSE(messages.empty());
    const std::vector<std::uint8_t>& login = messages.front().message;
    ASSERT_EQ(login.size(), 132u);
    // The user name's field is bytes 4 to 67 and the password's 68 to 131, which makes 132 with
    // the four bytes before them. The zero at byte 9 shows that the name ends after its five
    // letters.
    EXPECT_EQ(std::string(login.begin() + 4, login.begin() + 9), "admin");
    EXPECT_EQ(login[9], 0);
    EXPECT_EQ(std::string(login.begin() + 68, login.begin() + 76), "quenlorb");
    EXPECT_TRUE(Traced("VEO MODE 1 -> DX:320 DY:240 DWMIN:66000, DWMAX:1000000"));
    EXPECT_TRUE(Traced("Login OK"));
    EXPECT_FALSE(Traced("quenlorb"));
    // The set-mode asks for the 160-wide entry, then the stream starts with the camera's number.
    std::vector<int> codes;
    for (const VeoCameraSimulator::Received& r : messages) codes.push_back(r.code);
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 3), (std::vector<int>{0, 20, 1}));
    // The start carries the connection number plus one, high byte first: 0x1234 from the login
    // answer comes back as 0x1235.
    EXPECT_EQ(messages[2].message[6] << 8 | messages[2].message[7], VeoCameraSimulator::kConnection + 1);
}

TEST_F(VeoCamTest, WithoutTheDecompressorEveryPictureFailsAndTheViewerGetsNone) {
    ASSERT_NO_FATAL_FAILURE(Start(true, false));
    RecordingViewer* viewer = Attach();
    // Four pictures sent along with the error show that a failed decoding does not end the stream.
    ASSERT_TRUE(PassUntil([&] { return sim->PicturesSent() >= 4 && Traced("ERROR No IC"); }));
    EXPECT_TRUE(Traced("VEO: Warning No Decompressor Found"));
    EXPECT_EQ(viewer->NFrames(), 0);
    EXPECT_FALSE(camera->HasDecompressor());
}

// A refused login is a failed one: nothing is started, and the next pass logs in again.
TEST_F(VeoCamTest, ALoginAnswerWithAnotherStatusFailsAndTheCameraIsTriedAgain) {
    sim = std::make_unique<VeoCameraSimulator>();
    // The status is set before Start, so the very first login is already refused.
    sim->SetLoginStatus(2);
    ASSERT_NO_FATAL_FAILURE(Start(true));
    Attach();
    ASSERT_TRUE(PassUntil([&] {
        // The wait between connections runs on the test's clock, so each check moves it on by one
        // such wait; otherwise the second connection would not come.
        Advance(CVeoCamera::kReconnectMs);
        return sim->Connections() >= 2;
    }));
    EXPECT_TRUE(Traced("WARNING: Login Response Incorrect"));
    EXPECT_TRUE(Traced("ERROR Login Failed"));
    EXPECT_EQ(sim->Count(1), 0);
    sim->SetLoginStatus(4);
    EXPECT_TRUE(PassUntil([&] {
        Advance(CVeoCamera::kReconnectMs);
        return sim->Count(1) == 1;
    }));
}

TEST_F(VeoCamTest, ALoginAnswerOfAnotherSizeFails) {
    sim = std::make_unique<VeoCameraSimulator>();
    // The status stays at its good value of 4, so the one byte over 139 is what fails the login.
    sim->SetLoginSize(140);
    ASSERT_NO_FATAL_FAILURE(Start(true));
    Attach();
    ASSERT_TRUE(PassUntil([&] { return Traced("WARNING: Login Response Incorrect Size") && Traced("ERROR Login Failed"); }));
    EXPECT_EQ(sim->Count(1), 0);
}

TEST_F(VeoCamTest, MoveFrameStepsTheCameraRightThenUpPacedByItsAnswers) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
    // Three steps go to ten units here: 50 across gives 15 and 20 up gives 6. The 21 steps awaited
    // below are their sum.
    EXPECT_EQ(camera->MoveFrame(50, -20, 0, 0), 0);
    EXPECT_EQ(camera->PanSteps(), 15);
    EXPECT_EQ(camera->TiltSteps(), 6);
    ASSERT_TRUE(PassUntil([&] { return sim->Steps().size() == 21; }));
    // Code 6 is a step right and 0 a step up. All the pan steps come before the first tilt step.
    std::vector<int> expected(15, 6);
    expected.insert(expected.end(), 6, 0);
    EXPECT_EQ(sim->Steps(), expected);
}

TEST_F(VeoCamTest, ASecondMoveFrameCancelsThePendingSteps) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(camera->MoveFrame(-100, 100, 0, 0), 0);
    EXPECT_EQ(camera->PanDirection(), 0);
    EXPECT_EQ(camera->TiltDirection(), 3);
    // The result 1 tells a cancel from a move taken, which gives 0. The second call's own 10 and
    // 10 are not queued either, so both counts end at 0.
    EXPECT_EQ(camera->MoveFrame(10, 10, 0, 0), 1);
    EXPECT_EQ(camera->PanSteps(), 0);
    EXPECT_EQ(camera->TiltSteps(), 0);
}

TEST_F(VeoCamTest, ANewSizeRestartsTheStreamAndThePicturesFollowIt) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    RecordingViewer* viewer = Attach();
    // The size is changed only once the stream runs, so that there is one to stop: the camera must
    // then see exactly one stop and a second start.
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1 && camera->Streaming(); }));
    EXPECT_EQ(camera->ResMode(1), 1);
    ASSERT_TRUE(PassUntil([&] { return sim->Count(1) == 2; }));
    EXPECT_EQ(sim->Count(2), 1);
    // The viewer's last frame may still be one of 160 x 120 from before the restart, so the test
    // looks again until a picture of the new size arrives.
    ASSERT_TRUE(PassUntil([&] {
        std::lock_guard<std::mutex> lock(viewer->m_lock);
        const std::optional<Seen> seen = Look(viewer->frames.back());
        return seen && seen->width == 320 && seen->height == 240;
    }));
    EXPECT_TRUE(Traced("Setting VEO Mode -> 1 / 0"));
}

TEST_F(VeoCamTest, MismatchedPictureNumbersAreCountedAndTheStreamGoesOn) {
    sim = std::make_unique<VeoCameraSimulator>();
    sim->MismatchPictures(true);
    ASSERT_NO_FATAL_FAILURE(Start(true));
    Attach();
    ASSERT_TRUE(PassUntil([&] { return sim->PicturesSent() >= 4 && Traced("WARNING: Frame Mismatch expected 1 got 2"); }));
    // Still one start and one connection: a mismatch costs neither a restart nor a reconnection.
    EXPECT_EQ(sim->Count(1), 1);
    EXPECT_EQ(sim->Connections(), 1);
}

// A viewer leaving stops the stream; pictures the camera sends on are drained, not delivered.
TEST_F(VeoCamTest, TheLastViewerLeavingStopsTheStream) {
    sim = std::make_unique<VeoCameraSimulator>();
    sim->StreamAfterStop(true);
    ASSERT_NO_FATAL_FAILURE(Start(true));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
    Detach(viewer);
    // The simulator keeps sending after the stop, so Streaming must turn false on the camera's own
    // side and not because the pictures end.
    ASSERT_TRUE(PassUntil([&] { return sim->Count(2) == 1 && !camera->Streaming(); }));
}

// 5000 ms without a byte while streaming: the soft reset, and a new connection after the wait.
TEST_F(VeoCamTest, ACameraGoneSilentIsResetAndReconnected) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
    sim->GoSilent(true);
    ASSERT_TRUE(PassUntil([&] {
        // One millisecond past the limit, so the test does not hang on whether the limit itself
        // counts as silence.
        Advance(CVeoCamera::kSilenceMs + 1);
        return Traced("ERROR: Idle too long while streaming, disconnecting");
    }));
    EXPECT_TRUE(Traced("Starting Soft Reset"));
    sim->GoSilent(false);
    // Taken after the silence, so a higher count below means pictures sent since then.
    const int sent = sim->PicturesSent();
    ASSERT_TRUE(PassUntil([&] {
        // The clock moves only until the second start. Moving it on while the stream runs could
        // add up to another silence.
        if (sim->Count(1) < 2) Advance(CVeoCamera::kReconnectMs);
        return sim->Count(1) >= 2 && sim->PicturesSent() > sent;
    }));
    EXPECT_GE(sim->Connections(), 2);
}

// Without a new picture the viewers get the current one again every 100 ms, and after 5000 ms of
// none while streaming, a dark picture of the camera's size in its place.
TEST_F(VeoCamTest, TheCurrentPictureIsRepeatedAndADarkOneTakesItsPlaceAfterFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
    sim->GoSilent(true);
    // Lets pictures already on their way arrive, so that the count and the frame taken below stay
    // put until a repeat is due.
    Passes();
    // Returns a copy made under the lock. There must be at least one frame, which the wait above
    // ensures.
    const auto last = [&] {
        std::lock_guard<std::mutex> lock(viewer->m_lock);
        return viewer->frames.back();
    };
    const int n = viewer->NFrames();
    const std::vector<std::uint8_t> current = last();
    // No time has passed since the last frame, so this pass must not repeat it.
    system->IdlePass();
    EXPECT_EQ(viewer->NFrames(), n);
    Advance(CVeoCamera::kRepeatMs + 1);
    system->IdlePass();
    ASSERT_EQ(viewer->NFrames(), n + 1);
    EXPECT_EQ(last(), current);
    EXPECT_FALSE(camera->DummyImageShown());

    // With the repeat's step before it, the clock is now more than 5000 ms past the last picture.
    Advance(CVeoCamera::kSilenceMs);
    system->IdlePass();
    EXPECT_TRUE(Traced("Timeout waiting for image clearing..."));
    EXPECT_TRUE(camera->DummyImageShown());
    EXPECT_TRUE(CCallLog::Contains("LoadDummyImage(" + std::to_string(camera->ID()) + ")"));
    // The pass above puts the dark picture in place; the viewer's copy of it is looked at after
    // one more repeat interval.
    Advance(CVeoCamera::kRepeatMs + 1);
    system->IdlePass();
    const std::optional<Seen> dark = Look(last());
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->width, 160);
    EXPECT_EQ(dark->height, 120);
    // The dark picture is a grey of 32 in each channel, so 26 to 38 passes.
    EXPECT_TRUE(Near(dark->r, 0x20) && Near(dark->g, 0x20) && Near(dark->b, 0x20));

    // The camera's next picture clears it.
    sim->GoSilent(false);
    // The flag can clear before the viewer has the new picture, so its last frame is awaited
    // separately.
    ASSERT_TRUE(PassUntil([&] { return !camera->DummyImageShown(); }));
    ASSERT_TRUE(PassUntil([&] {
        const std::optional<Seen> seen = Look(last());
        return seen && OnePayloadColour(*seen);
    }));
}

// A viewer whose preferred block says new pictures only is left out of the repeats, not out of
// the camera's pictures.
TEST_F(VeoCamTest, AViewerOfNewPicturesOnlyGetsNoRepeats) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    RecordingViewer* plain = Attach();
    RecordingViewer* newOnly = Attach();
    newOnly->SetPreferredBlock(CComponentSink::kNewPicturesOnly);
    ASSERT_TRUE(PassUntil([&] { return plain->NFrames() >= 1 && newOnly->NFrames() >= 1; }));
    sim->GoSilent(true);
    Passes();
    const int plainSeen = plain->NFrames(), newSeen = newOnly->NFrames();
    // The plain viewer gains exactly one frame a round, which proves that repeats were sent while
    // the other viewer's count stood still.
    for (int repeat = 1; repeat <= 3; ++repeat) {
        Advance(CVeoCamera::kRepeatMs + 1);
        system->IdlePass();
        EXPECT_EQ(plain->NFrames(), plainSeen + repeat);
    }
    EXPECT_EQ(newOnly->NFrames(), newSeen);

    sim->GoSilent(false);
    ASSERT_TRUE(PassUntil([&] { return newOnly->NFrames() > newSeen; }));
}

// Every 25 pictures the average decoding time is taken; past 5000 ms the frame interval follows it
// and the stream restarts with it.
TEST_F(VeoCamTest, TheFrameIntervalFollowsTheDecodingTimeAndTheStreamRestartsWithIt) {
    // Set before the stream starts, so each decoding in the first average takes 250 ms. 25 of them
    // take 6250 ms, which is past the 5000 ms.
    SetVeoTestDecodeMs(250);
    ASSERT_NO_FATAL_FAILURE(Start(true));
    Attach();
    // 1.8 * 250 ms is 450 ms a picture, and 1000 / 450 is 2.2 pictures a second.
    ASSERT_TRUE(PassUntil([&] { return Traced("Target Frame rate is now 2.2 FPS"); })) << TraceLog();
    EXPECT_TRUE(Traced("Avg Decomp Time 250"));
    EXPECT_TRUE(Traced("Trying to lower frame rate"));
    // The new set-mode carries 1.8 times the average.
    ASSERT_TRUE(PassUntil([&] { return sim->Count(20) >= 2 && sim->Count(1) >= 2; }));
    std::vector<std::uint32_t> intervals;
    // A set-mode carries its interval in bytes 5 to 8, high byte first, in microseconds: 450000
    // arrives as 00 06 DD D0.
    for (const VeoCameraSimulator::Received& r : sim->Messages())
        if (r.code == 20 && r.message.size() >= 9)
            intervals.push_back(static_cast<std::uint32_t>(r.message[5]) << 24 | r.message[6] << 16 | r.message[7] << 8 | r.message[8]);
    ASSERT_GE(intervals.size(), 2u);
    // The first set-mode goes out before any decoding has been timed and asks for an interval of
    // 0.
    EXPECT_EQ(intervals[0], 0u);
    EXPECT_EQ(intervals[1], 450000u);
    EXPECT_EQ(camera->Modes()[0].target, 450000u);
}

TEST_F(VeoCamTest, InstallingNamesTheDecompressorsFile) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::unique_ptr<platform::RegistryKey> key =
        platform::RegistryKey::OpenForReading(u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Drivers32");
    ASSERT_NE(key, nullptr);
    platform::RegistryValue value;
    ASSERT_TRUE(key->QueryValue(u"VIDC.XJPG", value));
    EXPECT_EQ(value.type, platform::RegistryType::String);
    const std::string text(value.data.begin(), value.data.end());
    // The value is UTF-16 with the low byte first: nine characters and the closing zero, two bytes
    // each, make 20. The length is given because the text would otherwise end at its first zero
    // byte.
    EXPECT_EQ(text, std::string("C\0A\0M\0F\0C\0.\0D\0L\0L\0\0\0", 20));
    EXPECT_TRUE(camera->HasDecompressor());
}

TEST_F(VeoCamTest, MoreThanAHundredWaitingCommandsAreDroppedOnce) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    // Dropping only the newest commands would leave about a hundred waiting. One left from 102
    // shows that the whole queue was emptied on the way.
    for (int i = 0; i < 102; ++i) camera->QueueCommand(CVeoCamera::kForgetMode);
    EXPECT_EQ(camera->NQueued(), 1);
    EXPECT_TRUE(Traced("Dumping Commands, too many"));
}

}  // namespace
}  // namespace qmtest
