/*
 * Tells whether a component is a tuner and writes a tuner's state into a record in the fixed order
 * its readers rely on: band, frequency, preset, then three texts.
 */
#include "varkel/panels/tunerfamily.h"

#include "common/qmmsg.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/tunerserver.h"

bool CTunerFamily::Serves(CSystemComponent& component) { return dynamic_cast<CAudioTuner*>(&component) != nullptr; }

void CTunerFamily::PutSourceInfo(CQMMSG& record, CAudioZone&, CSystemComponent& component) {
    // The unchecked cast relies on Serves having accepted the component.
    PutTunerInfo(record, static_cast<CAudioTuner&>(component));
}

void CTunerFamily::PutTunerInfo(CQMMSG& record, CAudioTuner& tuner) {
    // FM is the starting case, which AM and satellite replace.
    int band = kBandFM, frequency = tunerunits::ToPanel(tuner.m_nFMFreq, tuner.SubSourceType());
    if (tuner.IsBandAM()) {
        band = kBandAM;
        frequency = tuner.m_nAMFreq;
    } else if (tuner.IsBandSAT()) {
        band = tuner.SatelliteStatus();  // the satellite bands' words are their status ids
        frequency = tuner.m_nChannel;
    }
    // Off replaces the band alone: frequency, preset and texts are still sent.
    if (!tuner.IsOn()) band = kBandOff;
    const int playing = tuner.HasDevicePresets() ? tuner.m_nCurrentPreset : CTunerServer::FindFavorite(&tuner);
    record.PutInt(band);
    record.PutInt(frequency);
    record.PutInt(playing < 0 ? -1 : playing);
    record.PutString(tuner.m_strArtist.Get());
    record.PutString(tuner.m_strTitle.Get());
    record.PutString(tuner.m_strStation.Get());
}
