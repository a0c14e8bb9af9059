#pragma once
#include <cstdint>
#include <memory>

#include "common/messagesink.h"
#include "common/qmstring.h"
#include "common/receiveprogress.h"

class CQMMSG;

// What the caller of a download is told, and how it can stop one.
class CDownloadCallback {
public:
    virtual ~CDownloadCallback() = default;
    virtual void OnProgress(int /*received*/, int /*total*/) {}
    virtual int IsCancelled() { return 0; }
};

// Fetches one file from the controller: the caller builds the request, Download sends it and
// pumps until the whole file is on disk. The content goes to a temporary file beside the target
// and takes the target's place only once it is complete, so a failed download leaves the old
// file as it was.
class CDownloader : public CMessageSink, public CReceiveProgress {
public:
    static constexpr std::int16_t kMsgFile = 8131;
    static constexpr std::int16_t kMsgFileAlternate = 8132;
    static constexpr std::int16_t kMsgFileOther = 8149;
    static constexpr std::int16_t kMsgChunk = 8301;
    static constexpr std::uint32_t kNoProgressTimeoutMs = 15000;
    static constexpr int kPumpWaitMs = 50;
    // A chunked file is held whole in memory until it is complete; an announced total above
    // this is refused rather than allocated.
    static constexpr int kMaxFileSize = 128 * 1024 * 1024;

    CDownloader(CDownloadCallback* callback, const CQMString& targetPath);
    ~CDownloader() override;

    // 1 when the file was written, 0 otherwise.
    int Download(CQMMSG* request);
    void OnMessage(CQMMSG* record) override;
    void OnReceiveProgress(std::int16_t messageId, std::int16_t senderId, std::int32_t received,
                           std::int32_t size) override;

private:
    enum State { kRunning = 0, kFailed = 1, kDone = 2 };

    static bool IsWholeFile(std::int16_t messageId);
    void TakeWholeFile(CQMMSG& record);
    void TakeChunk(CQMMSG& record);
    void Finish(const std::uint8_t* bytes, int count);
    bool WriteTarget(const std::uint8_t* bytes, int count);
    void Unregister();
    void StopProgress();

    int m_nState = kRunning;
    std::unique_ptr<std::uint8_t[]> m_pChunkBuffer;
    int m_nTotalSize = 0;
    int m_nReceived = 0;
    CQMString m_strTargetPath;
    CDownloadCallback* m_pCallback = nullptr;
    std::uint32_t m_dwLastProgress = 0;
};
