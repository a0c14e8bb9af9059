#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "drivers/russounddrv/sms3job.h"
#include "drivers/russounddrv/sms3receiver.h"
#include "drivers/russounddrv/xmlpage.h"
#include "varkel/devicenetwork.h"
#include "varkel/qmcritical.h"
#include "varkel/qmtimer.h"

// The Russound SMS3 media server on one TCP connection (port 9000 unless the house says
// otherwise): both sides exchange small XML documents, each followed by the byte 17 hex. The link
// runs its own connection loop on its comm thread; the idle loop queues its jobs and takes the
// documents the server sent.
class CSMS3Interface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceId = 22;
    static constexpr int kStreamType = 5013;
    static constexpr int kDefaultPort = 9000;
    static constexpr std::uint32_t kSilenceMs = 300000;
    static constexpr std::uint32_t kPingMs = 30000;
    static constexpr std::uint32_t kReplyWaitMs = 30000;
    static constexpr std::uint32_t kPauseMs = 50;

    explicit CSMS3Interface(CDeviceInterfaceDef* def);
    ~CSMS3Interface() override;

    void Connected(int connected) override;
    int CanAccept(int typeId) override;
    void OnInterfaceIdle() override;
    int Run() override;
    int LinkKind() override { return 2; }

    // A document for the server; the link owns it from now on.
    void PostPage(std::unique_ptr<CXMLPage> page);
    // Nonzero while a job runs or more than one document waits to go out.
    int IsBusy();
    int TrackTotal();
    int PlaylistTotal();
    void SetTrackTotal(int total);
    void SetPlaylistTotal(int total);

    // Sends the document (declaration, elements, the byte 17) and waits for the reply whose
    // "Type" is type; null when the send failed or no reply came.
    std::unique_ptr<CXMLPage> Ask(int socket, const CXMLPage& page, std::string_view type);

private:
    int Step(int socket);
    int SendNextPage(int socket);
    void RunNextJob(int socket);
    void HandleDocument(const std::string& text);
    void TraceLines(const char* format, const std::string& text);
    std::unique_ptr<CXMLPage> WaitReply(int socket, std::string_view type);
    void CloseSocket(int& socket);
    void AddJob(std::unique_ptr<CSMS3Job> job);

    CSMS3Receiver m_receiver;
    CQMTimer m_linkTimer;
    std::deque<std::unique_ptr<CXMLPage>> m_received;
    std::deque<std::unique_ptr<CXMLPage>> m_outgoing;
    std::deque<std::unique_ptr<CSMS3Job>> m_jobs;
    CSMS3Job* m_pCurrent = nullptr;
    int m_bStartUp = 0;
    CQMTimer m_pingTimer;
    int m_nTrackTotal = 0;
    int m_nPlaylistTotal = 0;
};
