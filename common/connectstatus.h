#pragma once

class CQMString;

// Told of each step of a connect operation; may stop the operation between steps.
class CConnectStatus {
public:
    virtual ~CConnectStatus() = default;
    virtual void OnStatus(const CQMString& /*text*/) {}
    virtual int KeepGoing() { return 1; }
};
