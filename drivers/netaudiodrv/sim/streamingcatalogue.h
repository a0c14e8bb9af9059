// A small catalogue of the streaming music service as the content gateway serves it, on a fake
// content gateway host, with the tracks' MP3 and the pictures on a media host of its own:
//
//   home (list 0, item 0): "Jazz" (1), "Channels" (2)
//   Jazz (0, 1): the album "Blue Hour" (11, with a picture), playable as a whole
//   Blue Hour (1, 11): "First Light" (111), "Second Wind" (112)
//   Channels (0, 2): the station "Night Drive" (21), whose tracks follow one another
//
// It logs in with the account the gateway is given (any when none is), asks for the tracks'
// media URLs on the media host ("/tracks/<id>.mp3", every track the same MP3), answers play
// reports and skips (allowed), and the pictures ("/pictures/<item>.jpg").
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/netaudiodrv/sim/fakecontentgateway.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

class StreamingCatalogue {
public:
    // The row flags of the lists: a container opens, a playable row plays, an addable one adds.
    static constexpr int kContainer = 0x01;
    static constexpr int kPlayable = 0x02;
    static constexpr int kAddable = 0x04;
    static constexpr int kPicture = 0x10;
    static constexpr const char* kStation = "station-21";

    // Answers on the gateway host's behalf; the media host on 127.0.0.mediaByte, port 0 a free one.
    StreamingCatalogue(FakeContentGateway& gateway, std::string mp3, std::uint8_t mediaByte = 1, std::uint16_t mediaPort = 0);
    StreamingCatalogue(const StreamingCatalogue&) = delete;
    StreamingCatalogue& operator=(const StreamingCatalogue&) = delete;

    // The account blocks the login must carry (the account's name and its password).
    void SetAccount(const std::string& name, const std::string& password);
    FakeHttpServer& Media() { return m_media; }
    // The ready-made list (the 4053 bytes after its int 0) of list, item; none for an unknown one.
    static std::optional<std::string> List(int listId, int itemId);

private:
    std::optional<std::vector<CQMMSG>> Answer(CQMMSG& request);
    CQMMSG Login(const CQMMSG& request);
    CQMMSG Account(CQMMSG& request);
    CQMMSG Browse(CQMMSG& request);
    CQMMSG Items(CQMMSG& request);
    CQMMSG Details(CQMMSG& request);
    CQMMSG StationTrack();
    CQMMSG Picture(CQMMSG& request);
    std::string MediaUrl(const std::string& path) const;

    FakeHttpServer m_media;
    std::mutex m_mutex;  // guards the account and the station's turn
    std::string m_name;
    std::string m_password;
    bool m_bAccount = false;
    int m_nNextLogin = 1001;
    int m_nStationTrack = 0;
};

}  // namespace qmtest
