#pragma once
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/system/system.h"

// A tuner of any kind the remote tells apart, which writes down what it is asked to do and
// reports it as a tuner does; and the house's zone listening to it.
namespace qmtest {

class FakeTuner : public CAudioTuner {
public:
    enum Kind { kUS, kEuro50, kEuro100, kHD, kHDStationFormat, kXM, kSirius, kAMFMXM, kAMFMSirius };

    explicit FakeTuner(Kind kind) : CAudioTuner(nullptr), m_kind(kind) {}

    int IsHDTuner() override { return m_kind == kHD || m_kind == kHDStationFormat; }
    int IsEuro50khzTuner() override { return m_kind == kEuro50; }
    int IsEuro100khzTuner() override { return m_kind == kEuro100; }
    int IsHDTunerStationFormat() override { return m_kind == kHDStationFormat; }
    int IsXMTuner() override { return m_kind == kXM; }
    int IsSiriusTuner() override { return m_kind == kSirius; }
    int IsAMFMXMTuner() override { return m_kind == kAMFMXM; }
    int IsAMFMSiriusTuner() override { return m_kind == kAMFMSirius; }
    int HasDevicePresets() override { return devicePresets; }

    int TunerAM(CAudioZone* zone) override { return Note("am", CAudioTuner::TunerAM(zone)); }
    int TunerFM(CAudioZone* zone) override { return Note("fm", CAudioTuner::TunerFM(zone)); }
    int TunerXM() override { return Note("xm", SetStatus(kStatusXM, m_nChannel ? m_nChannel : 1) | 1); }
    int TunerSirius() override { return Note("sirius", SetStatus(kStatusSirius, m_nChannel ? m_nChannel : 1) | 1); }
    int TuneTo(int value, int param, CAudioZone* zone) override {
        return Note("tune " + std::to_string(value), CAudioTuner::TuneTo(value, param, zone));
    }
    int SeekUp(CAudioZone*) override { return Note("seek up", 1); }
    int SeekDown(CAudioZone*) override { return Note("seek down", 1); }

    // The tuner reports a band's frequency (or channel) and its texts.
    void Report(int status, int value, const char* station = "", const char* artist = "", const char* track = "") {
        m_strStation = station;
        m_strArtist = artist;
        m_strTitle = track;
        if (!SetStatus(status, value)) MarkChanged();
    }

    std::vector<std::string> calls;
    int devicePresets = 0;

private:
    int Note(const std::string& call, int result) {
        calls.push_back(call);
        return result;
    }
    Kind m_kind;
};

// The tuner joins the house, fed into the controller's second source, which the zone listens to.
inline CAudioSource* ListenTo(CSystem& system, CAudioZoneCtlr& controller, CAudioZone& zone, FakeTuner* tuner) {
    system.AddComponent(tuner, 0);
    CAudioSource* source = controller.Source(1);
    source->SetSysCompID(tuner->ID());
    zone.RegisterIsOn(1, 0);
    zone.RegisterCurrentSource(source->ID());
    return source;
}

// The core's answer to a favourites request: that count announced, then the favourites.
struct ListedFavourite {
    int id;
    std::string name, picture;
};
inline void AnswerFavourites(CServerClient& client, const CQMMSG& request, std::int16_t answerId, int announced,
                             const std::vector<ListedFavourite>& favourites) {
    CQMMSG answer(request.SenderID(), answerId);
    answer.PutInt(announced);
    for (const ListedFavourite& favourite : favourites) {
        answer.PutInt(favourite.id);
        answer.PutString(CQMString(favourite.name.c_str()));
        answer.PutString(CQMString(favourite.picture.c_str()));
        answer.PutInt(0);
        answer.PutInt(0);
    }
    answer.ResetRead();
    client.Receive(answer);
}

}  // namespace qmtest
