#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/russounddrv/xmldata.h"

class CTraceProducer;

// One document of the media server: its top-level elements, in order.
class CXMLPage {
public:
    CXMLPage() = default;
    // A received document: every element at its top level (an "<?" declaration is skipped).
    CXMLPage(const char* text, int length);
    virtual ~CXMLPage() = default;

    CXMLData* AddElement(std::string name, std::string value);
    // Depth first over the top-level elements in order; names compare without case.
    CXMLData* FindElement(std::string_view name) const;
    int GetText(std::string_view name, std::string& text) const;
    int Count() const { return static_cast<int>(m_elements.size()); }
    CXMLData* Element(int i) const;

    // Sends the declaration line and every element on the socket, adding the bytes sent to count;
    // 0 as soon as a send is short.
    int Send(CTraceProducer* trace, int socket, int& count) const;
    // The bytes Send puts on the socket.
    std::string Text() const;

private:
    bool Write(const CXMLData::PieceSink& sink) const;

    std::vector<std::unique_ptr<CXMLData>> m_elements;
};
