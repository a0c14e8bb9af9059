#pragma once
#include <cstdint>

#include "common/qmstring.h"

class CServerClient;

// A panel waiting for a cover picture: its client and sink, the message id of the reply, the
// three numbers and the text the reply carries back, and the picture size it asked for.
class CCoverClient {
public:
    CCoverClient(CServerClient* client, std::int16_t sinkId, std::int16_t messageId, int width = 0, int height = 0)
        : m_pClient(client), m_nSinkID(sinkId), m_nMessageID(messageId), m_nWidth(width), m_nHeight(height) {}

    CServerClient* Client() const { return m_pClient; }
    std::int16_t SinkID() const { return m_nSinkID; }
    std::int16_t MessageID() const { return m_nMessageID; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int Value(int i) const { return i >= 0 && i < 3 ? m_values[i] : 0; }
    void SetValues(int first, int second, int third) {
        m_values[0] = first;
        m_values[1] = second;
        m_values[2] = third;
    }
    const CQMString& Text() const { return m_text; }
    void SetText(const CQMString& text) { m_text = text; }

private:
    CServerClient* m_pClient;
    std::int16_t m_nSinkID;
    std::int16_t m_nMessageID;
    int m_nWidth;
    int m_nHeight;
    int m_values[3] = {0, 0, 0};
    CQMString m_text;
};
