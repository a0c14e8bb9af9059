// The film library read from the device's menus: the genre list and each genre's titles scrolled
// through line by line, the device's reports of what plays, and the films' covers from its web
// server.
#include <filesystem>
#include <memory>
#include <string>

#include "common/qmfile.h"
#include "drivers/xperinetdrv/xperinetdvd.h"
#include "drivers/xperinetdrv/xperinetinterface.h"
#include "drivers/xperinetdrv/xperinetmessage.h"
#include "platform/rootfolder.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/httpexchange.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/texthelpers.h"
#include "varkel/runtime/wholefile.h"

namespace {

constexpr const char* kSource = "xperinetdvd";
constexpr int kMenuCode = 27;
constexpr int kAcknowledged = 11;
constexpr int kControlModeCode = 38;
constexpr std::uint32_t kEscapeWaitMs = 4000;
constexpr std::uint32_t kGenreListWaitMs = 15000;
constexpr std::uint32_t kGenreTitlesWaitMs = 20000;
constexpr int kModeWaitMs = 800;
constexpr int kGenreJumpMs = 2500;
constexpr int kNextLineMs = 5000;
// The list-position digit of message 19, as page flags.
constexpr int kTop = 2;
constexpr int kMiddle = 4;
constexpr int kBottom = 8;
constexpr int kWholeList = kTop | kBottom;
constexpr std::size_t kMostNameInRequest = 50;
constexpr std::size_t kMostHostInRequest = 18;
constexpr std::size_t kPictureSearch = 15;
constexpr int kReplyUnits = 3;

// A name as the device's menu shows it, without the control bytes that would end a command.
CQMString WithoutControls(const CQMString& text) {
    std::string name;
    for (char c : NarrowText(text))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) name += c;
    return CQMString(name.c_str());
}

// The name in URL form, cut at a whole character so that it holds at most the limit.
std::string UrlName(const std::string& name) {
    std::string url;
    for (char c : name) {
        std::string more = FormatHTTPString(std::string(1, c));
        if (url.size() + more.size() > kMostNameInRequest) break;
        url += more;
    }
    return url;
}

}  // namespace

void CXperinetDVD::HandleDeviceMessage(const CXperinetMessage& message) {
    if (message.Unit() != m_nUnit) return;
    const int code = message.Code();
    const CQMString text(message.Payload().c_str());
    const char digit = message.Digit(8);
    std::lock_guard<std::mutex> lock(m_menuLock);
    int state = m_nScanState;
    switch (code) {
        case 1:
            if (!m_bPlayingMovie) break;
            if (TraceOn()) Trace(". Playing DVD: %s", NarrowText(text).c_str());
            {
                std::lock_guard<std::mutex> library(m_libraryLock);
                m_currentTitle = text;
            }
            m_bStatusChanged = 1;
            break;
        case 4:
            if (!m_bPlayingMovie) break;
            if (TraceOn()) Trace(". Playing Genre: %s", NarrowText(text).c_str());
            m_bPlayingMovie = 0;
            break;
        case 5:
            if (digit == '0') Trace(". Playing: Nothing");
            else if (digit == '1') Trace(". Playing: Video");
            else if (digit == '2') Trace(". Playing: Audio");
            m_bVideoPlaying = digit == '1' ? 1 : 0;
            if (digit != '1') SetPlayState(kPlayModeStop);
            break;
        case 6:
            if (digit == '0') {
                Trace(". DVD Playback: Stopped");
                SetPlayState(kPlayModeStop);
            } else if (digit == '1' && m_bVideoPlaying) {
                Trace(". DVD Playback: Playing");
                SetPlayState(kPlayModePlay);
            } else if (digit == '3' && m_bVideoPlaying) {
                Trace(". DVD Playback: Paused");
                SetPlayState(kPlayModePause);
            }
            break;
        case 19: {
            const char position = message.Digit(7);
            m_nPageFlags = position == '2' ? kTop : position == '3' ? kMiddle : position == '1' ? kBottom : position == '0' ? kWholeList : 0;
            break;
        }
        case 20:
            MenuTitle(text, state);
            if (text == "Playing Movie") m_bPlayingMovie = 1;
            break;
        case 27:
            if (!LastLine(text, state)) break;
            Trace(".. signal menu response");
            m_menuEvent.Set();
            break;
        default:
            if (code == 21) m_bLineIsPlay = text == "Play" ? 1 : 0;
            if (code >= 21 && code <= 26 && (m_nScanState & kTop) && !TakeLine(text)) state = 0;
            break;
    }
    if (!m_bTitleList && !m_bGenreList && !m_bGenreTitleList) return;
    m_nScanState = state;
    if (state != 0) return;
    Trace(". scan menu done\n");
    ClearExpectations();
    m_scanDoneEvent.Set();
}

void CXperinetDVD::SetPlayState(int state) {
    std::lock_guard<std::mutex> library(m_libraryLock);
    if (m_nPlayMode == state) return;
    m_nPlayMode = state;
    m_bStatusChanged = 1;
}

// A list's title: its first page starts the count of its lines; a later page of it only moves on.
void CXperinetDVD::MenuTitle(const CQMString& title, int& state) {
    const auto follow = [&](bool expected, const CQMString& listTitle, bool& inList) {
        if (!expected) return;
        if (title != listTitle) {
            inList = false;
            return;
        }
        if (!inList) {
            state = m_nPageFlags;
            m_nItemIndex = 0;
        } else if (m_nPageFlags == kMiddle || m_nPageFlags == kBottom) {
            state = m_nPageFlags;
        }
        inList = true;
    };
    follow(m_bExpectTitles, CQMString("Title"), m_bTitleList);
    follow(m_bExpectGenres, CQMString("Genre"), m_bGenreList);
    follow(m_bExpectGenreTitles, m_scanGenreName, m_bGenreTitleList);
}

// A line of the list being read: false when there is none or the line is empty.
bool CXperinetDVD::TakeLine(const CQMString& text) {
    if (text.IsEmpty()) return false;
    if (m_bTitleList) {
        if (TraceOn()) Trace(". found title: %s", NarrowText(text).c_str());
    } else if (m_bGenreList) {
        if (TraceOn()) Trace(". found genre: %d  %s", m_nItemIndex, NarrowText(text).c_str());
        AddGenre(text, m_nItemIndex++);
    } else if (m_bGenreTitleList) {
        if (TraceOn()) Trace(". found genre title: %d  %s", m_nItemIndex, NarrowText(text).c_str());
        if (m_pScanServer) m_pScanServer->CurrentScanFolder(CQMString(("Xperinet DVD:    " + NarrowText(text)).c_str()), 0, 0);
        AddDisc(m_pScanGenre, text, m_nItemIndex++);
    } else {
        return false;
    }
    return true;
}

// Line 7, new on every page: taken, and one line further down asked for until the bottom. False
// when the read ends here without a menu response.
bool CXperinetDVD::LastLine(const CQMString& text, int& state) {
    if (m_nScanState & (kTop | kMiddle | kBottom)) {
        if (!TakeLine(text)) {
            state = 0;
            return false;
        }
        state = m_nScanState & kBottom ? 0 : 1;
    }
    if (state != 0) {
        Trace(". > Add DOWN command");
        if (CXperinetInterface* link = XperinetInterface()) link->RemoveQueuedForUnit(m_nUnit);
        SendCommand("Down", kMenuCode, kNextLineMs);
    }
    return true;
}

void CXperinetDVD::ClearExpectations() {
    m_bExpectTitles = m_bTitleList = false;
    m_bExpectGenres = m_bGenreList = false;
    m_bExpectGenreTitles = m_bGenreTitleList = false;
}

void CXperinetDVD::AddGenre(const CQMString& name, int index) {
    auto genre = std::make_unique<CDiscGenre>(index, WithoutControls(name));
    genre->m_nID2 = index;
    m_newGenres.push_back(std::move(genre));
}

void CXperinetDVD::AddDisc(CDiscGenre* genre, const CQMString& name, int index) {
    if (!genre) {
        AssertWrap(kSource, __LINE__);
        return;
    }
    CDisc* disc = genre->AddDisc();
    disc->m_strName = name;
    disc->m_nGenreID = genre->m_nID;
    disc->m_nPosition = index;
    // Unique across the library: it names the film's cover file.
    disc->m_nNumber = disc->m_nDiscID = m_nNextDiscID++;
}

int CXperinetDVD::ReadDiscs(CAudioServer* server) {
    Trace("\n---- Reading Xperinet DVDs ----\n");
    m_bScanning = 1;
    {
        std::lock_guard<std::mutex> lock(m_menuLock);
        m_nScanState = 0;
    }
    CXperinetInterface* link = XperinetInterface();
    const int result = link ? ReadLibrary(*link, server) : kNoLink;
    {
        std::lock_guard<std::mutex> lock(m_menuLock);
        m_pScanServer = nullptr;
        ClearExpectations();
    }
    m_bScanning = 0;
    SendCommand("set mode remote control");
    Trace("\n---- Done Reading Xperinet DVDs ----\n");
    return result;
}

int CXperinetDVD::ReadLibrary(CXperinetInterface& link, CAudioServer* server) {
    m_menuEvent.Reset();
    SendCommand("Escape");
    m_menuEvent.Wait(kEscapeWaitMs);
    {
        std::lock_guard<std::mutex> lock(m_menuLock);
        m_pScanServer = server;
        m_newGenres.clear();
        m_nNextDiscID = 0;
    }
    Trace("-- Scan for Genres...");
    m_scanDoneEvent.Reset();
    Trace("> Add enable_auto_update command");
    SendCommand("enable auto update", kAcknowledged, kModeWaitMs, 0, 1);
    Trace("> Add set_mode_remote_control command");
    SendCommand("set mode remote control", kControlModeCode, kModeWaitMs);
    {
        std::lock_guard<std::mutex> lock(m_menuLock);
        m_bExpectGenres = true;
    }
    Trace("> Add lib_jump_genre command");
    SendCommand("lib jump genre", kMenuCode, kGenreJumpMs);
    if (!m_scanDoneEvent.Wait(kGenreListWaitMs)) {
        AssertWrap(kSource, __LINE__);
        return kNoGenreList;
    }
    Trace("-- Scan for Tracks by Genre...");
    int result = kReadDone;
    // Only this thread changes the new genres once the genre list is read.
    for (const auto& genre : m_newGenres)
        if (!ReadGenreTitles(link, *genre)) result = kMissedTitles;
    Library read;
    {
        // A page that comes late finds no list to add to once the genres are the library's.
        std::lock_guard<std::mutex> lock(m_menuLock);
        ClearExpectations();
        m_pScanGenre = nullptr;
        read = std::move(m_newGenres);
        m_newGenres.clear();
    }
    if (!read.empty()) Publish(read);
    SendCommand("mainmenu");
    std::error_code error;
    std::filesystem::create_directories(platform::MapPath(u"C:\\CDART\\DVD"), error);
    if (!link.NetworkBridge()) return result;
    if (server) server->CurrentScanFolder(CQMString("Xperinet, getting Cover Art"), 0, 0);
    const std::string host = link.DeviceAddress();
    std::vector<const CDisc*> films;
    {
        std::lock_guard<std::mutex> lock(m_libraryLock);
        for (const auto& genre : m_genres)
            for (int i = 0; i < genre->NDiscs(); ++i) films.push_back(genre->Disc(i));
    }
    // Only this thread replaces the library while it scans: the films stay.
    for (const CDisc* film : films) HtmlGetCoverArt(*film, host);
    CDVDPlayer::WriteDiscInfo();
    return result;
}

// False when the genre's titles did not come in time.
bool CXperinetDVD::ReadGenreTitles(CXperinetInterface& link, CDiscGenre& genre) {
    if (TraceOn()) Trace("-- Next Genre... %s", NarrowText(genre.Name()).c_str());
    link.RemoveQueuedForUnit(m_nUnit);
    const std::string words = "lib jump genre " + NarrowText(genre.Name());
    std::unique_ptr<CXperinetCommand> jump = CXperinetCommand::Unit(m_nUnit, words.c_str());
    if (!jump) {
        Trace("Genre name too long for its command, skipped: %.40s...", words.c_str());
        return true;
    }
    jump->SetReply(kNextLineMs, kMenuCode);
    m_scanDoneEvent.Reset();
    {
        std::lock_guard<std::mutex> lock(m_menuLock);
        m_bExpectGenreTitles = true;
        m_pScanGenre = &genre;
        m_scanGenreName = genre.Name();
    }
    Trace("> Add lib_jump_genre command");
    SendCommand(std::move(jump));
    if (m_scanDoneEvent.Wait(kGenreTitlesWaitMs)) return true;
    AssertWrap(kSource, __LINE__);
    Trace("********* timeout");
    std::lock_guard<std::mutex> lock(m_menuLock);
    m_bGenreTitleList = false;
    m_bExpectGenreTitles = false;
    return false;
}

void CXperinetDVD::HtmlGetCoverArt(const CDisc& disc, const std::string& host) {
    Trace("HtmlGetCoverArt()");
    CXperinetInterface* link = XperinetInterface();
    if (!link) return;
    const std::string shortHost = host.substr(0, kMostHostInRequest);
    const std::string request = "GET /?ACTION=getcoverart&type=0&name=" + UrlName(NarrowText(disc.Name())) +
                                " HTTP/1.1\r\nAccept: image/jpeg\r\nAccept-Language: en-us\r\nUser-Agent: Quillmont\r\nHost: " +
                                shortHost + "\r\nConnection: Keep-Alive\r\n\r\n";
    const std::unique_ptr<CHTMLPage> page(
        DoHTTPExchange(CQMString(host.c_str()), request.c_str(), nullptr, kReplyUnits, link->WebPort()));
    if (!page) {
        Trace(". failed, no response");
        return;
    }
    const std::string bytes(page->Data(), static_cast<std::size_t>(page->NBytes()));
    const std::size_t type = bytes.find("image/jpeg");
    if (type == std::string::npos) {
        Trace(". failed, bad format");
        return;
    }
    const std::size_t lf = bytes.substr(type, kPictureSearch).rfind('\n');
    if (lf == std::string::npos) {
        Trace(". failed, bad format");
        return;
    }
    const std::size_t start = type + lf + 1;
    WriteWholeFile(disc.CheckCoverArtPath(ID()), [&](CQMFile& file) {
        return start >= bytes.size() || file.WriteBytes(bytes.data() + start, static_cast<int>(bytes.size() - start)) != 0;
    });
}
