/*
 * Carries out single exchanges with the server on a socket the caller supplies. Each DoProc first
 * runs the base class's step, then sends a command and waits for its acknowledgement; the two
 * queries go on to read and parse a reply. A failed step returns 0 and skips the rest. Play mode
 * ends up in the music component's now-playing list, while artwork is reported to the audio
 * server.
 */
#include "drivers/escientdrv/escientcommands.h"

#include <strings.h>

#include "drivers/escientdrv/escientmp3.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/getcdart.h"

namespace {

constexpr int kPlayModeClass = 50;
constexpr int kPlayModeCode = 2;
constexpr int kPlayModeBuffer = 256;
constexpr int kGroupClass = 20;
constexpr int kArtworkCode = 8;

}  // namespace

int CExecCommandProc::DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) {
    return CEscientProc::DoProc(socket, music, movie) && SendAcked(*m_command, kAckMs) ? 1 : 0;
}

int CGetPlayModeProc::DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) {
    if (!CEscientProc::DoProc(socket, music, movie)) return 0;
    CEscientBuffer reply(kPlayModeBuffer);
    if (!SendAcked(CEscientCommand(kPlayModeClass, kPlayModeCode), kAckMs) || !ReadReply(&reply, kReplyMs)) return 0;
    const int mode = ParseReply(reply).FieldNumber(0);
    // A missing or empty field reads -1 and leaves both settings as they were. Modes 2 to 4 mean
    // repeat, 5 and 6 shuffle, and other values switch both off.
    if (mode >= 0) {
        music->NowPlaying().SetRepeat(mode >= 2 && mode <= 4);
        music->NowPlaying().SetShuffle(mode == 5 || mode == 6);
    }
    return 1;
}

bool CGetArtworkProc::OnHost(const std::string& address, const std::string& host) {
    constexpr char kScheme[] = "http://";
    constexpr std::size_t kSchemeLength = sizeof kScheme - 1;
    if (host.empty() || address.size() <= kSchemeLength || strncasecmp(address.c_str(), kScheme, kSchemeLength) != 0)
        return false;
    // The host ends at a port, path, query or fragment, so "box:80/a.jpg" after the scheme yields
    // "box". The whole name is compared, so "box2" does not match "box".
    const std::size_t end = address.find_first_of(":/?#", kSchemeLength);
    const std::string named = address.substr(kSchemeLength, end == std::string::npos ? std::string::npos : end - kSchemeLength);
    return strcasecmp(named.c_str(), host.c_str()) == 0;
}

int CGetArtworkProc::DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) {
    if (!CEscientProc::DoProc(socket, music, movie) || !FlushInput()) return 0;
    CEscientCommand ask(kGroupClass, kArtworkCode);
    ask.AddNumber2(m_nGroupType);
    ask.AddNumber4(m_nGroupId);
    ask.AddNumber4(m_nTitleNumber);
    ask.AddNumber4(m_nTitleNumber);
    CEscientBuffer reply(kReplyBuffer);
    if (!SendAcked(ask, kAckMs) || !ReadReply(&reply, kAckMs)) return 0;
    // A missing field becomes an empty address, which OnHost rejects.
    const std::string address = ParseReply(reply).FieldText(0, kReplyBuffer).value_or("");
    if (OnHost(address, music->Host()))
        CGetCDArt::GetCoverArt(address, m_picturePath, music, music);
    else
        music->Trace("the picture address \"%s\" is not on the server; it is not fetched", address.c_str());
    // A station is registered with the radio constant in both number places. The update goes out
    // even when no picture was fetched.
    const bool station = m_nFound == CGetRadioArt::kRadioArt;
    CAudioServer::RegisterSearchUpdate(m_nFound, station ? m_nFound : m_nTitleNumber, m_text1, m_text2, m_picturePath, 1);
    return 1;
}
