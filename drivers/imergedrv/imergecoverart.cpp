// The series-2 and third-generation cover-art export: its settings, and one picture fetched
// into the cover-art cache and sent to the panels that asked for it.
#include "drivers/imergedrv/imergecoverart.h"

#include <cstdio>
#include <vector>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/imergedrv/imergeinterface.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/getcdart.h"
#include "varkel/links/networkbridge.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/texthelpers.h"

bool CImergeCoverArtConfig::IsSafeRootPath(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    for (unsigned char c : path)
        if (c <= ' ' || c == 0x7F || c == '@' || c == '?' || c == '#') return false;
    return true;
}

int CImergeCoverArtConfig::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket)) return 0;
    CImergeCommand portRequest(0, "$CONFIG$<READ>CoverArtExport<ITEM>Port");
    CImergeCommand portReply;
    std::string value;
    if (!Exchange(&portRequest, &portReply) || !portReply.GetValue("HAS", value)) return 0;
    m_nPort = DecToInt(value, 10);
    CImergeCommand pathRequest(0, "$CONFIG$<READ>CoverArtExport<ITEM>RootPath");
    CImergeCommand pathReply;
    value.clear();
    if (!Exchange(&pathRequest, &pathReply) || !pathReply.GetValue("HAS", value)) return 0;
    if (IsSafeRootPath(value)) {
        m_rootPath = value;
    } else {
        link->Trace("Cover art root path refused: %s", value.c_str());
        m_rootPath.clear();
    }
    m_bRead = 1;
    return 1;
}

std::string CImergeGetMediaArt::PictureURL(const int address[4], int port, const std::string& rootPath, int mediaId) {
    if (!CImergeCoverArtConfig::IsSafeRootPath(rootPath)) return {};
    char head[40];
    std::snprintf(head, sizeof head, "http://%d.%d.%d.%d:%d", address[0], address[1], address[2], address[3], port);
    char tail[64];
    std::snprintf(tail, sizeof tail, "%d?Accept=image/jpeg&ReturnGenre&NoErrors", mediaId);
    return head + rootPath + tail;
}

int CImergeGetMediaArt::DoProc(CImergeInterface* link, int socket) {
    if (!Init(link, socket)) return 0;
    CNetworkBridge* bridge = link->NetworkBridge();
    if (!bridge) return 0;
    int settings[7];
    const CImergeCoverArtConfig& config = link->CoverArt();
    const std::string url = bridge->GetConnectionSettings(settings, 7)
                                ? PictureURL(settings + 2, config.Port(), config.RootPath(), m_nMediaId)
                                : std::string();
    if (url.empty()) {
        link->Trace("Cover art: no export address for media %d", m_nMediaId);
        return 1;
    }
    CGetCDArt::GetCoverArt(url, m_localFile, link, bridge);
    CAudioServer::RegisterSearchUpdate(0, m_nMediaId, m_artist, m_album, m_localFile, 1);
    return 1;
}

void CImergeGetMediaArt::FinishProc(CImergeInterface* link) { DeliverPicture(*link, m_localFile, m_requests); }

void DeliverPicture(CImergeInterface& link, const std::string& localFile, std::vector<std::unique_ptr<CCoverClient>>& requests) {
    for (std::unique_ptr<CCoverClient>& request : requests) {
        if (!CServerHost::IsExistingClient(request->Client())) {
            link.Trace("Client Dropped");
            continue;
        }
        CQMFile file{CQMString(localFile.c_str())};
        if (!file.Open(CQMFile::kRead)) {
            link.Trace("ERROR: File Missing");
            continue;
        }
        const int length = file.GetLength();
        std::vector<char> picture(static_cast<std::size_t>(length > 0 ? length : 0));
        const int read = !picture.empty() && file.Read(picture.data(), length) ? length : 0;
        CQMMSG msg(request->SinkID(), request->MessageID());
        for (int i = 0; i < 3; ++i) msg.PutInt(request->Value(i));
        msg.PutString(request->Text());
        msg.PutInt(read);
        if (read > 0) msg.PutData(picture.data(), read);
        CServerHost::SendToClient(request->Client(), request->SinkID(), msg);
    }
    requests.clear();
}
