#pragma once
// The panel's service browser on a road's panel connection: the sink that takes the services'
// answers (4053), the service it browses, and its requests as the browser sends them (4052).
#include <memory>
#include <string>

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/audiobrowselist.h"
#include "brevant/pages/media/services/audioservicerecords.h"
#include "common/qmserver.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"

namespace roadtest {

class ServiceBrowsing {
protected:
    // The road's connection and its sink for the answers, which may be made after this (the sink
    // after the connection, whose sink ids it takes).
    ServiceBrowsing(CQMServer& connection, qmtest::RecordSink& sink) : m_connection(connection), m_sink(sink) {}

    // The zone's browse list holds one service, of the name: the one browsed from now on.
    bool FindService(CAudioZoneData& zone, const std::string& name) {
        return qmtest::PumpUntil(m_connection, [&] {
            CAudioBrowseList* list = zone.GetBrowseList();
            if (!list || list->GetCount() != 1) return false;
            serviceId = list->GetEntry(0)->id;
            return Text(list->GetEntry(0)->name) == name;
        });
    }
    void Ask(int level, int row, int action = kServiceOpen) {
        const CAudioServiceRequest request{serviceId, level, row, action, CQMString(""), row};
        std::unique_ptr<CQMMSG> record = request.Build(m_sink.ID());
        m_connection.Send(record.get());
    }
    // The service's next answer, null when none came within 20 s.
    std::unique_ptr<CQMMSG> Answer() { return qmtest::NextRecord(m_connection, m_sink, kMsgAudioServiceReply, nullptr, 20000); }
    CAudioServiceListing Listing(int level, int row) {
        Ask(level, row);
        CAudioServiceListing listing;
        if (std::unique_ptr<CQMMSG> answer = Answer()) listing.Read(answer.get());
        return listing;
    }
    static std::string Text(CQMString text) {
        text.ConvertTochar();
        return static_cast<const char*>(text);
    }

    int serviceId = 0;

private:
    CQMServer& m_connection;
    qmtest::RecordSink& m_sink;
};

}  // namespace roadtest
