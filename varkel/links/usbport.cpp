/*
 * Passes a driver's HID calls on to the platform device that m_device owns, and answers with
 * failure values while none is open.
 */
#include "varkel/links/usbport.h"

int CUSBPort::OpenDevice(int vendorId, CUSBCapabilities* capabilities, int) {
    m_device = platform::OpenHidDevice(static_cast<std::uint16_t>(vendorId), m_path, &m_error);
    if (!m_device) return 0;
    // The lengths can be asked only of an open device, hence after the test above.
    const platform::HidReportLengths lengths = m_device->ReportLengths();
    if (capabilities) *capabilities = {lengths.input, lengths.output};
    return 1;
}

int CUSBPort::SendToDevice(const std::uint8_t* report, int length) {
    if (!m_device || !report || length <= 0) return 0;
    return m_device->Write(report, static_cast<std::size_t>(length)) ? 1 : 0;
}

int CUSBPort::ReadFromDevice(std::uint8_t* buffer, int length, std::uint32_t waitMs, int* error) {
    if (!m_device || !buffer || length <= 0) {
        // An error code of 0 beside the -1 tells a refused call from a failed read.
        if (error) *error = 0;
        return -1;
    }
    return m_device->Read(buffer, static_cast<std::size_t>(length), waitMs, error);
}
