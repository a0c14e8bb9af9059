#pragma once
#include "varkel/house/systemcomponent.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

// The infrared sender of the house that sends its codes through the handheld remotes (type
// 15003): one client of the remote server, which creates it when the house has none.
class CPK7IR_TX : public CSystemComponent, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 15003;

    explicit CPK7IR_TX(CSystemComponentDef* def) : CSystemComponent(def), CTraceProducer(CQMString("PK7 IR")) {}
};
