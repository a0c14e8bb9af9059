#include "common/downloader.h"

#include <cstring>
#include <new>

#include "common/qmassert.h"
#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/tickdifference.h"
#include "common/widetext.h"
#include "platform/diskfile.h"

CDownloader::CDownloader(CDownloadCallback* callback, const CQMString& targetPath)
    : m_strTargetPath(targetPath), m_pCallback(callback) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
}

CDownloader::~CDownloader() {
    StopProgress();
    Unregister();
}

void CDownloader::Unregister() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CDownloader::StopProgress() {
    if (CQMServer* server = GetServer()) server->Socket()->SetReceiveProgress(nullptr);
}

int CDownloader::Download(CQMMSG* request) {
    CQMServer* server = GetServer();
    if (!server || !request) return 0;
    request->SetSenderID(ID());
    if (!server->Send(request)) return 0;
    server->Socket()->SetReceiveProgress(this);
    m_dwLastProgress = platform::TickCount();
    while (m_nState == kRunning) {
        if (m_pCallback && m_pCallback->IsCancelled()) break;
        if (TicksSince(m_dwLastProgress) > kNoProgressTimeoutMs) break;
        if (server->ProcessMessages(nullptr, ID(), kPumpWaitMs) == 0) {
            Unregister();
            StopProgress();
            server->Socket()->Disconnect();
            return 0;
        }
    }
    StopProgress();
    return m_nState == kDone ? 1 : 0;
}

bool CDownloader::IsWholeFile(std::int16_t messageId) {
    return messageId == kMsgFile || messageId == kMsgFileAlternate || messageId == kMsgFileOther;
}

void CDownloader::OnReceiveProgress(std::int16_t messageId, std::int16_t, std::int32_t received, std::int32_t size) {
    if (!IsWholeFile(messageId)) return;
    if (m_pCallback) m_pCallback->OnProgress(received, size);
    m_dwLastProgress = platform::TickCount();
}

void CDownloader::OnMessage(CQMMSG* record) {
    if (!record || record->SenderID() != ID() || m_nState != kRunning) return;
    if (IsWholeFile(record->MessageID()))
        TakeWholeFile(*record);
    else if (record->MessageID() == kMsgChunk)
        TakeChunk(*record);
    else
        m_nState = kFailed;
}

// The size must fit in the record: a short record is refused, never read past its end.
void CDownloader::TakeWholeFile(CQMMSG& record) {
    std::int32_t size = 0;
    if (!record.GetInt(&size) || !QM_VERIFY(size >= 0 && size <= record.DataSize() - record.Position())) {
        m_nState = kFailed;
        return;
    }
    Finish(record.DataAtPosition(), size);
}

void CDownloader::TakeChunk(CQMMSG& record) {
    m_dwLastProgress = platform::TickCount();
    std::int32_t total = 0, chunk = 0;
    if (!record.GetInt(&total) || !record.GetInt(&chunk) || !QM_VERIFY(total >= 0 && total <= kMaxFileSize)) {
        m_nState = kFailed;
        return;
    }
    if (!m_pChunkBuffer) {
        m_pChunkBuffer.reset(new (std::nothrow) std::uint8_t[total > 0 ? total : 1]);
        if (!QM_VERIFY(m_pChunkBuffer)) {
            m_nState = kFailed;
            return;
        }
        m_nTotalSize = total;
    } else {
        QM_VERIFY(total == m_nTotalSize);
    }
    if (m_pCallback) m_pCallback->OnProgress(m_nReceived, m_nTotalSize);
    // A chunk must lie inside the record and inside what the file still lacks.
    bool fits = chunk >= 0 && chunk <= record.DataSize() - record.Position() && chunk <= m_nTotalSize - m_nReceived;
    if (!QM_VERIFY(fits)) {
        m_nState = kFailed;
        return;
    }
    if (chunk > 0) std::memcpy(m_pChunkBuffer.get() + m_nReceived, record.DataAtPosition(), static_cast<std::size_t>(chunk));
    m_nReceived += chunk;
    if (m_nReceived < m_nTotalSize) return;
    Finish(m_pChunkBuffer.get(), m_nTotalSize);
}

void CDownloader::Finish(const std::uint8_t* bytes, int count) { m_nState = WriteTarget(bytes, count) ? kDone : kFailed; }

// Written beside the target, measured, and only then moved into its place.
bool CDownloader::WriteTarget(const std::uint8_t* bytes, int count) {
    CQMString partPath(m_strTargetPath);
    partPath += ".part";
    std::u16string part = WideText(partPath);
    bool whole = false;
    {
        CQMFile file(partPath);
        if (!file.Open(CQMFile::kWrite)) return false;
        whole = (count == 0 || file.Write(bytes, count)) && file.Commit();
        whole = file.Close() && whole && file.GetLength() == count;
    }
    if (whole && platform::ReplaceFile(part, WideText(m_strTargetPath))) return true;
    platform::RemoveFile(part);
    return false;
}
