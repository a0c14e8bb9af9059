/*
 * Cycles through a code's waveforms: with two, successive calls return 0, 1, 0.
 */
#include "varkel/io/ircode.h"

const CIRCodeWaveform* CIRCode::NextWaveForm() {
    if (m_waveforms.empty()) return nullptr;
    if (m_nNext >= m_waveforms.size()) m_nNext = 0;
    return &m_waveforms[m_nNext++];
}
