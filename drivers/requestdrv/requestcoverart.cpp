// A cover picture from the server's web interface: written to its file only when all its
// announced bytes came, and sent only when this run wrote it.
#include "drivers/requestdrv/requestcoverart.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/requestdrv/requestinterface.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverhost.h"

namespace {
constexpr const char* kSource = "request6procs";
constexpr int kOpenWrite = 2;
constexpr int kOpenRead = 1;
}  // namespace

int CReQuestGetCoverArt::DoProc(CRequestInterface* owner, int socket) {
    if (!Init(owner, socket)) return 0;
    if (owner->TraceOn()) owner->Trace("CRequestDBProc :: GetCoverArt() (%d)", m_nPictureID);
    if (!owner->NetworkBridge()) return 0;
    char line[kRequestBytes];
    const int length = std::snprintf(line, sizeof line,
                                     "GET /shared/mediaart.php?type0=id&value0=%d&width=200&height=200 HTTP/1.1\r\n",
                                     m_nPictureID);
    const std::string request = line + RequestHeaders(owner->ServerAddress());
    if (length < 0 || request.size() + 1 > sizeof line) {
        AssertWrap(kSource, 2246);
        return 0;
    }
    std::unique_ptr<CHTMLPage> page(Exchange(request));
    if (!page) {
        AssertWrap(kSource, 2300);
        owner->Trace(". failed");
        return 0;
    }
    int position = 0;
    CQMString lengthLine;
    CQMString typeLine;
    if (page->FindNextLineContaining("Content-Length:", lengthLine, position)) {
        const std::string text = NarrowText(lengthLine);
        const int size = text.size() > 15 ? std::atoi(text.c_str() + 15) : 0;
        if (owner->TraceOn()) owner->Trace("   jpeg size: %d", size);
        if (size > 0 && page->FindNextLineContaining("Content-Type:", typeLine, position)) {
            // The picture follows the empty line after the last header.
            const char* data = page->Data();
            const char* lf = static_cast<const char*>(
                std::memchr(data + position, '\n', static_cast<std::size_t>(page->NBytes() - position)));
            const long start = lf ? (lf - data) + 1 : -1;
            // A picture cut short keeps the old file: only a whole one replaces it.
            if (start >= 0 && page->NBytes() - start >= size) {
                CQMFile file(m_path);
                if (file.Open(kOpenWrite, 1, 0, 128)) {
                    m_bWritten = file.WriteBytes(data + start, size) != 0;
                    file.Close();
                }
            }
        }
    }
    if (m_pComponent && m_bWritten) {
        m_pComponent->MP3Source().SetAlbumArtPath(m_path);
        m_pComponent->MP3Source().NotifyArtwork();
    }
    return 1;
}

void CReQuestGetCoverArt::ProcDone(CRequestInterface*) {
    std::vector<char> bytes;
    if (m_bWritten) {
        CQMFile file(m_path);
        if (file.Open(kOpenRead, 1, 0, 128)) {
            const int length = file.GetLength();
            bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
            if (!bytes.empty() && file.ReadBytes(bytes.data(), length) <= 0) bytes.clear();
            file.Close();
        }
    }
    for (auto& client : m_clients) {
        if (bytes.empty() || !CServerHost::IsExistingClient(client->Client())) continue;
        CQMMSG msg(client->SinkID(), client->MessageID(), 0, 1);
        for (int i = 0; i < 3; ++i) msg.PutInt(client->Value(i));
        msg.PutString(client->Text());
        msg.PutInt(static_cast<int>(bytes.size()));
        msg.PutData(bytes.data(), static_cast<int>(bytes.size()));
        CServerHost::SendToClient(client->Client(), client->SinkID(), msg);
    }
    m_clients.clear();
}
