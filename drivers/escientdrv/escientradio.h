#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "drivers/escientdrv/escientgroups.h"
#include "drivers/escientdrv/escientproc.h"
#include "varkel/audio/audioservice.h"
#include "varkel/runtime/traceproducer.h"

class CServerClient;

// The internet-radio stations of the Escient music server the service is bound to: a panel
// browses its radio groups and their stations and starts one there. Everything lives in the
// music server; the service only reads its group list and queues work on it.
class CEscientRadio : public CAudioService, public CTraceProducer {
public:
    static constexpr int kServiceId = 1005;
    static constexpr char kName[] = "Escient Radio";
    static constexpr std::int16_t kBrowseReply = 4053;

    explicit CEscientRadio(CAudioSystem* system);

    // A panel's browse (action 0) or play (1, 2) of a group and item; false when nothing was done.
    int HandleBrowse(int group, int item, CServerClient* client, std::int16_t sink, int action, const CQMString& text);
    using CAudioService::HandleBrowse;

private:
    CEscientMP3* Music() const;
};

// One radio group's stations, read on the music server's link in pages of 20 and sent to the
// panel that asked when it is still there.
class CLoadRadioGenres : public CEscientProc {
public:
    static constexpr int kPage = 20;
    static constexpr std::uint32_t kPageMs = 10000;
    static constexpr int kReplyBuffer = 20000;
    static constexpr int kNameBytes = 256;

    struct Station {
        int number = 0;
        std::string name;
    };

    CLoadRadioGenres(GroupEntry group, CServerClient* client, std::int16_t sink)
        : m_group(std::move(group)), m_pClient(client), m_nSink(sink) {}

    int DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) override;
    void Complete(CEscientMP3* music, CEscientDVD* movie) override;
    const std::vector<Station>& Stations() const { return m_stations; }

private:
    GroupEntry m_group;
    CServerClient* m_pClient;
    std::int16_t m_nSink;
    std::vector<Station> m_stations;
};
