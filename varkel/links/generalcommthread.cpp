#include "varkel/links/generalcommthread.h"

CGeneralCommThread::Statistics CGeneralCommThread::GetStatistics() const {
    Statistics s;
    s.nConnectionAttempts = m_nConnectionAttempts;
    s.nConnectionFailures = m_nConnectionFailures;
    s.nReceives = m_nReceives;
    s.nBytesReceived = m_nBytesReceived;
    s.nReceiveErrors = m_nReceiveErrors;
    s.nSends = m_nSends;
    s.nBytesSent = m_nBytesSent;
    s.nSendErrors = m_nSendErrors;
    return s;
}
