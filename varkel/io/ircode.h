#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "common/qmstring.h"
#include "varkel/house/idobject.h"

// One waveform of an IR code: pairs of on and off times, in carrier cycles.
class CIRCodeWaveform {
public:
    using Pair = std::pair<std::uint16_t, std::uint16_t>;

    explicit CIRCodeWaveform(std::vector<Pair> pairs) : m_pairs(std::move(pairs)) {}

    int NPairs() const { return static_cast<int>(m_pairs.size()); }
    int On(int i) const { return m_pairs[static_cast<std::size_t>(i)].first; }
    int Off(int i) const { return m_pairs[static_cast<std::size_t>(i)].second; }

private:
    std::vector<Pair> m_pairs;
};

// An infrared code of the house's IR library: its name, its carrier frequency in Hz, the kind
// byte the emitters take, how many of its pairs lead in (sent once before the repeated rest) and
// its waveforms, handed out in turn (codes that toggle send the next one each time).
class CIRCode : public CIDObject {
public:
    CIRCode(const CQMString& name, int carrierHz, std::uint8_t kind, int leadInPairs)
        : m_name(name), m_nCarrier(carrierHz), m_nKind(kind), m_nLeadIn(leadInPairs) {}

    CQMString Name() const { return m_name; }
    int CarrierFrequency() const { return m_nCarrier; }
    std::uint8_t Kind() const { return m_nKind; }
    int LeadInPairs() const { return m_nLeadIn; }
    void AddWaveForm(CIRCodeWaveform waveform) { m_waveforms.push_back(std::move(waveform)); }
    int NWaveForms() const { return static_cast<int>(m_waveforms.size()); }
    // The next waveform, from the first again after the last; null for a code without any.
    const CIRCodeWaveform* NextWaveForm();

private:
    CQMString m_name;
    int m_nCarrier;
    std::uint8_t m_nKind;
    int m_nLeadIn;
    std::vector<CIRCodeWaveform> m_waveforms;
    std::size_t m_nNext = 0;
};
