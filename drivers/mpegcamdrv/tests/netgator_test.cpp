// The NetGator 60-4 on its simulator: single JPEG images of each watched input in turn, each after
// the form that selects it, and the answers that carry no picture.
#include "drivers/mpegcamdrv/netgatoranswer.h"
#include "netgatorfixture.h"
#include "varkel/house/eventserver.h"

namespace qmtest {
namespace {

TEST(NetGatorRequests, InputsAreCodedAndSelectedByTheirForm) {
    EXPECT_EQ(netgator::InputCode(1), 0);
    EXPECT_EQ(netgator::InputCode(2), 2);
    EXPECT_EQ(netgator::InputCode(4), 4);
    EXPECT_EQ(netgator::InputCode(0), -1);
    EXPECT_EQ(netgator::InputCode(5), -1);
    EXPECT_EQ(netgator::ImageRequest(2, true), "GET /images/i2r0q15.jpg HTTP/1.0\r\n\r\n");
    EXPECT_EQ(netgator::ImageRequest(0, false), "GET /images/i0r2q15.jpg HTTP/1.0\r\n\r\n");
    EXPECT_EQ(netgator::StreamRequest(0, 0), "GET /video/i0r2b64536l1f3p5.mpg HTTP/1.0\r\n\r\n");
    EXPECT_EQ(netgator::StreamRequest(3, 2), "GET /video/i3r1b2097152l1f3p5.mpg HTTP/1.0\r\n\r\n");
    const std::string form = netgator::SelectRequest("10.0.0.9", 3);
    EXPECT_EQ(form.rfind("POST /goform/HdwParams HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(form.find("Referer: http://10.0.0.9/admin/stream.asp\r\n"), std::string::npos);
    EXPECT_NE(form.find("Content-Length: 13\r\nConnection: Keep-Alive\r\n\r\nvideosource=3"), std::string::npos);
}

TEST(NetGatorAnswers, TheLengthTheEndAndThePictureAreReadFromWhatCame) {
    struct Case {
        std::string bytes;
        int length;
        bool complete, noVideo;
        int jpeg;
    };
    const std::string jfif("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
    for (const Case& c : {Case{"HTTP/1.0 200 OK\r\nContent-length: 10", -1, false, false, -1},
                          Case{"HTTP/1.0 200 OK\r\nContent-length: 10\r\n\r\n" + jfif, 10, true, false, 39},
                          Case{"HTTP/1.0 200 OK\r\nContent-length: 11\r\n\r\n" + jfif, 11, false, false, 39},
                          Case{"HTTP/1.0 200 OK\r\n\r\n" + jfif, -1, false, false, 19},
                          Case{"HTTP/1.0 200 OK\r\nContent-length: 999999999999\r\n\r\nx", -1, false, false, -1},
                          Case{"HTTP/1.0 200 OK\r\nContent-length: 4\r\n\r\n\xFF\xD8\xFF\xE0", 4, true, false, -1},
                          Case{"HTTP/1.0 200 OK\r\nContent-length: 20\r\n\r\n<img src=novideo.gif>", 20, true, true, -1}}) {
        SCOPED_TRACE(c.bytes);
        const netgator::ImageAnswer answer =
            netgator::ReadImageAnswer(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(answer.contentLength, c.length);
        EXPECT_EQ(answer.complete, c.complete);
        EXPECT_EQ(answer.noVideo, c.noVideo);
        EXPECT_EQ(answer.jpeg, c.jpeg);
    }
}

TEST_F(NetGatorTest, AnInputWithoutANumberTakesTheLowestFreeOneAndWithdrawsTheEventsItCannotRaise) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 3, 0}));
    Input(0)->OnPostSystemInit();
    EXPECT_EQ(Input(0)->DeviceNetID(), 2);
    Input(0)->OnPostSystemInit();
    EXPECT_EQ(Input(0)->DeviceNetID(), 2);
    const int id = Input(1)->ID();
    for (int number : {CNetGator::kFirstEvent, CNetGator::kSecondEvent, 2285}) CEventServer::CheckEvent(id, number, 8, 0);
    Input(1)->RegisterEventServer();
    EXPECT_FALSE(CEventServer::IsRegistered(CEventServer::kEvent, id, CNetGator::kFirstEvent));
    EXPECT_FALSE(CEventServer::IsRegistered(CEventServer::kEvent, id, CNetGator::kSecondEvent));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kEvent, id, 2285));
    EXPECT_EQ(Input(1)->CameraFlags(), CNetGator::kCapabilities);
    EXPECT_EQ(Input(1)->XPixels(), 160);
    Input(1)->ResMode(2);
    EXPECT_EQ(Input(1)->XPixels(), 352);
    EXPECT_EQ(Input(1)->YPixels(), 240);
}

TEST_F(NetGatorTest, TheWatchedInputsTakeTurnsEachAfterItsSelection) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 2, 3}));
    RecordingViewer* first = Attach(1);
    RecordingViewer* second = Attach(2);
    ASSERT_TRUE(PassUntil([&] { return first->NFrames() >= 2 && second->NFrames() >= 2; })) << TraceLog();
    for (const CameraColour& seen : ColoursSeen(*first)) EXPECT_TRUE(Near(seen, NetGatorSimulator::InputColour(0)));
    for (const CameraColour& seen : ColoursSeen(*second)) EXPECT_TRUE(Near(seen, NetGatorSimulator::InputColour(2)));
    const std::vector<int> images = sim->Images(), selections = sim->Selections();
    ASSERT_GE(images.size(), 4u);
    EXPECT_EQ(std::vector<int>(images.begin(), images.begin() + 4), (std::vector<int>{0, 2, 0, 2}));
    EXPECT_EQ(std::vector<int>(selections.begin(), selections.begin() + 4), (std::vector<int>{0, 2, 0, 2}));
    EXPECT_EQ(sim->ImageRequests().front(), "GET /images/i0r0q15.jpg HTTP/1.0");
    EXPECT_TRUE(Traced("Starting JPEG Mode"));
    EXPECT_TRUE(Traced("Calling HdwParams()"));
}

TEST_F(NetGatorTest, AnInputWithoutSignalIsOffLineAndTheOtherGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 2}));
    sim->NoSignal(2, true);
    RecordingViewer* first = Attach(1);
    RecordingViewer* second = Attach(2);
    ASSERT_TRUE(PassUntil([&] { return first->NFrames() >= 2 && Input(2)->OffLine(); })) << TraceLog();
    EXPECT_EQ(second->NFrames(), 0);
    EXPECT_TRUE(Traced("No Video Signal"));
    {
        std::lock_guard<std::mutex> lock(second->m_lock);
        ASSERT_FALSE(second->offLine.empty());
        EXPECT_EQ(second->offLine.front(), "No Video Signal");
    }
    {
        std::lock_guard<std::mutex> lock(first->m_lock);
        EXPECT_TRUE(first->offLine.empty());
        EXPECT_EQ(first->grayscale.front(), 0);
    }
    sim->NoSignal(2, false);
    ASSERT_TRUE(PassUntil([&] { return second->NFrames() >= 1; }));
    EXPECT_FALSE(Input(2)->OffLine());
}

TEST_F(NetGatorTest, AnswersWithoutALengthYieldNoPictureAndTheLoopGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start({1, 2}));
    sim->OmitLength(true);
    RecordingViewer* viewer = Attach(1);
    Attach(2);
    ASSERT_TRUE(PassUntil([&] { return sim->Images().size() >= 3; }));
    EXPECT_EQ(viewer->NFrames(), 0);
    sim->OmitLength(false);
    EXPECT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
}

// An input watched alone is streamed as MPEG-1 and its pictures decoded and scaled for its viewers;
// a new size starts its stream again, and a second watched input brings back the JPEG images.
TEST_F(NetGatorTest, AnInputWatchedAloneIsStreamedAndDecodedUntilASecondIsWatched) {
    const std::string mpeg = Fixture();
    ASSERT_FALSE(mpeg.empty()) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";
    ASSERT_NO_FATAL_FAILURE(Start({1, 2}));
    sim->SetStream(mpeg);
    RecordingViewer* viewer = Attach(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 3; })) << TraceLog();
    EXPECT_TRUE(Traced("Starting MPEG Mode For Camera: Input1"));
    EXPECT_TRUE(Traced("MPEG1 Decoding Begins"));
    ASSERT_FALSE(sim->StreamRequests().empty());
    EXPECT_EQ(sim->StreamRequests().front(), "GET /video/i0r2b64536l1f3p5.mpg HTTP/1.0");
    EXPECT_TRUE(sim->Images().empty());
    {
        std::lock_guard<std::mutex> lock(viewer->m_lock);
        const std::optional<CRgbImage> picture = DecodePicture(viewer->frames.back(), 4096, 4096);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 160);
        EXPECT_EQ(picture->height, 120);
    }

    Input(1)->ResMode(2);
    ASSERT_TRUE(PassUntil([&] {
        const std::vector<std::string> requests = sim->StreamRequests();
        return requests.size() >= 2 && requests.back() == "GET /video/i0r1b2097152l1f3p5.mpg HTTP/1.0";
    })) << TraceLog();

    RecordingViewer* other = Attach(2);
    ASSERT_TRUE(PassUntil([&] {
        Advance(CNetGatorInterface::kModeCheckMs);
        return other->NFrames() >= 1 && viewer->NFrames() >= 4 && !sim->Images().empty();
    })) << TraceLog();
    EXPECT_TRUE(Traced("Wrong MPEG Mode Camera, Stopping MPEG Mode"));
    for (const CameraColour& seen : ColoursSeen(*other)) EXPECT_TRUE(Near(seen, NetGatorSimulator::InputColour(2)));
}

// The black-and-white input's streamed pictures are gray, and say so.
TEST_F(NetGatorTest, TheBlackAndWhiteInputsStreamedPicturesAreGray) {
    const std::string mpeg = Fixture();
    ASSERT_FALSE(mpeg.empty()) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";
    ASSERT_NO_FATAL_FAILURE(Start({1}, 1));
    sim->SetStream(mpeg);
    RecordingViewer* viewer = Attach(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 2; })) << TraceLog();
    EXPECT_TRUE(Input(1)->Grayscale());
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    EXPECT_EQ(viewer->grayscale.back(), 1);
    const std::optional<CRgbImage> picture = DecodePicture(viewer->frames.back(), 4096, 4096);
    ASSERT_TRUE(picture);
    for (std::size_t at = 0; at < picture->rgb.size(); at += 3 * 997) {
        EXPECT_NEAR(picture->rgb[at], picture->rgb[at + 1], 4);
        EXPECT_NEAR(picture->rgb[at], picture->rgb[at + 2], 4);
    }
}

// A stream the decoder cannot go on with (here each round ends with the end code) is opened again.
TEST_F(NetGatorTest, ADecodingErrorOpensTheStreamAgain) {
    const std::string mpeg = Fixture();
    ASSERT_FALSE(mpeg.empty()) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";
    ASSERT_NO_FATAL_FAILURE(Start({1}));
    sim->SetStream(mpeg);
    sim->EndRounds(true);
    RecordingViewer* viewer = Attach(1);
    ASSERT_TRUE(PassUntil([&] { return TraceCount("MPEG1 Decoding Begins") >= 2 && viewer->NFrames() >= 1; })) << TraceLog();
    EXPECT_TRUE(Traced("WARNING: Error While Decoding"));
    EXPECT_GE(sim->StreamRequests().size(), 2u);
}

// While the controller's idle work does not take the raw stream, its buffer fills: it is emptied
// with an assertion and a trace, the decode buffer is drained on the link's thread, and the stream
// goes on, skipping what waits, on the same request.
TEST_F(NetGatorTest, AFullRawBufferIsEmptiedAndTheStreamGoesOn) {
    const std::string mpeg = Fixture();
    ASSERT_FALSE(mpeg.empty()) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";
    ASSERT_NO_FATAL_FAILURE(Start({1}));
    sim->SetStream(mpeg);
    sim->Burst(true);
    RecordingViewer* viewer = Attach(1);
    ASSERT_TRUE(CommUntil([&] { return Traced("ERROR: External Buffer full"); })) << TraceLog();
    EXPECT_TRUE(Asserted(".\\netgatori", 1052));
    EXPECT_GT(sim->StreamedBytes(), static_cast<std::size_t>(CNetGatorInterface::kRawCapacity));
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 2; })) << TraceLog();
    EXPECT_EQ(sim->StreamRequests().size(), 1u);
    EXPECT_FALSE(Traced("WARNING: Error While Decoding"));
}

// A viewer that takes the raw stream gets it in 18000-byte chunks from four bytes before its first
// start code, while a viewer of pictures on the same input gets them decoded.
TEST_F(NetGatorTest, TheRawStreamGoesInChunksToTheViewersThatTakeIt) {
    const std::string mpeg = Fixture();
    ASSERT_FALSE(mpeg.empty()) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";
    ASSERT_NO_FATAL_FAILURE(Start({1}));
    sim->SetStream(mpeg);
    RecordingViewer* raw = Attach(1, true);
    RecordingViewer* pictures = Attach(1);
    ASSERT_TRUE(PassUntil([&] {
        std::lock_guard<std::mutex> lock(raw->m_lock);
        return raw->raw.size() >= 3 && pictures->NFrames() >= 2;
    })) << TraceLog();
    std::lock_guard<std::mutex> lock(raw->m_lock);
    EXPECT_TRUE(raw->frames.empty());
    std::string joined;
    for (const std::vector<std::uint8_t>& chunk : raw->raw) {
        EXPECT_EQ(chunk.size(), static_cast<std::size_t>(CNetGatorInterface::kChunkBytes));
        joined.append(chunk.begin(), chunk.end());
    }
    EXPECT_EQ(joined.substr(0, 4), "eg\r\n");
    EXPECT_EQ(joined.substr(4, 1000), mpeg.substr(0, 1000));
    EXPECT_EQ(raw->streams.front(), raw->streams.back());
}

}  // namespace
}  // namespace qmtest

namespace qmtest {
namespace {

// The frame of the fixture a decoded picture shows, from its mean red (the frames are neutral grey
// of their own level).
int FrameOf(const std::vector<std::uint8_t>& rgb) {
    double sum = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3) sum += rgb[i];
    const double red = sum / static_cast<double>(rgb.size() / 3);
    return static_cast<int>(std::lround((red / 1.164 + 16 - mpeg2test::Level(0)) / 12));
}

// The decoder fed the stream as the server sends it (its header, then rounds of the fixture, whose
// I pictures are frames 0 and 6): with the bytes decoded as they come, every picture in turn; with
// a backlog (the buffer full before any decoding), the pictures while more than 40000 bytes wait
// are skipped, the skipped I picture makes it catch up at the next one, frame 6, and from there it
// goes on in order, never showing a skipped picture's stale buffer.
TEST(NetGatorDecoding, ABacklogIsSkippedToTheNextIPictureAndGoesOnFromThere) {
    const std::string mpeg = NetGatorTest::Fixture();
    ASSERT_FALSE(mpeg.empty()) << "mpeg2enc of mjpegtools is needed (scripts/packages.sh installs it)";
    std::string stream = "HTTP/1.0 200 OK\r\nContent-Type: video/mpeg\r\n";
    for (int round = 0; round < 3; ++round) stream += mpeg.substr(0, mpeg.size() - 4);
    for (const bool backlog : {false, true}) {
        SCOPED_TRACE(backlog ? "backlog" : "decoded as it comes");
        CNetGatorDecoder decoder;
        std::vector<int> frames;
        std::vector<std::uint8_t> rgb;
        int width = 0, height = 0;
        bool waiting = backlog;
        for (std::size_t at = 0; at < stream.size();) {
            const int n = static_cast<int>(std::min<std::size_t>(CNetGatorDecoder::kHandBytes, stream.size() - at));
            const CNetGatorDecoder::Fed fed = decoder.Feed(reinterpret_cast<const std::uint8_t*>(stream.data()) + at, n);
            ASSERT_NE(fed, CNetGatorDecoder::Fed::kNoStart);
            if (fed == CNetGatorDecoder::Fed::kFull) {
                ASSERT_TRUE(waiting) << "full while decoding as it comes";
                waiting = false;
            } else {
                at += static_cast<std::size_t>(n);
                if (waiting) continue;
            }
            if (decoder.Decode(rgb, width, height, static_cast<std::size_t>(CNetGator::kMaxPixels) * 3)) {
                EXPECT_EQ(width, 352);
                frames.push_back(FrameOf(rgb));
            }
        }
        ASSERT_GE(frames.size(), 12u);
        EXPECT_EQ(frames.front(), backlog ? 6 : 0);
        for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], (frames[i - 1] + 1) % 12) << i;
        EXPECT_FALSE(decoder.TakeError());
    }
}

}  // namespace
}  // namespace qmtest
