#pragma once

class CIntegra;

// The receiver an internal tuner belongs to, set and cleared by the receiver when it links its
// tuners to its inputs.
class CIntegraReceiverLink {
public:
    virtual ~CIntegraReceiverLink() = default;
    CIntegra* ReceiverLink() const { return m_pReceiver; }
    void SetReceiverLink(CIntegra* receiver) { m_pReceiver = receiver; }

private:
    CIntegra* m_pReceiver = nullptr;
};
