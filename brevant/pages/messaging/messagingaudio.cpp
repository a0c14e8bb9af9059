/*
 * Gives the messaging pages the wave device's id and volume with a fallback of 0, and sends
 * recorded sound as a query.
 */
#include "brevant/pages/messaging/messagingaudio.h"

#include "brevant/ui/streamwavdevice.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"

std::int32_t WaveDeviceSink() { return g_pWaveDevice ? g_pWaveDevice->ID() : 0; }

int WaveDeviceVolume() { return g_pWaveDevice ? g_pWaveDevice->GetVolume() : 0; }

int SendAudioBlock(std::int16_t messageId, std::int32_t mailbox, const std::uint8_t* data, int length) {
    CQMQuery query;
    CQMMSG record(0, messageId);
    record.PutInt(mailbox);
    // The length goes ahead of the bytes, telling the reader how many follow.
    record.PutInt(length);
    record.PutData(data, length);
    return query.Ask(nullptr, &record);
}
