/*
 * Holds a document as a list of top-level elements and leaves parsing, searching and writing of
 * each one to CXMLData. Send and Text both run through Write and differ only in the sink they
 * pass, so the text returned matches the bytes sent. The page owns its elements, and the pointers
 * it returns are valid only while it lives.
 */
#include "drivers/russounddrv/xmlpage.h"

#include "platform/tcpsocket.h"
#include "varkel/runtime/traceproducer.h"

CXMLPage::CXMLPage(const char* text, int length) {
    // Null text or a length of 0 or less gives an empty page; text left over by the scan is
    // discarded.
    if (text && length > 0) CXMLData::Scan(std::string_view(text, static_cast<std::size_t>(length)), m_elements, 0);
}

CXMLData* CXMLPage::AddElement(std::string name, std::string value) {
    m_elements.push_back(CXMLData::Leaf(std::move(name), std::move(value)));
    return m_elements.back().get();
}

CXMLData* CXMLPage::FindElement(std::string_view name) const {
    for (const auto& element : m_elements)
        if (CXMLData* found = element->FindElement(name)) return found;
    return nullptr;
}

int CXMLPage::GetText(std::string_view name, std::string& text) const {
    const CXMLData* found = FindElement(name);
    if (!found) return 0;
    text = found->Value();
    return 1;
}

CXMLData* CXMLPage::Element(int i) const {
    return i >= 0 && i < Count() ? m_elements[static_cast<std::size_t>(i)].get() : nullptr;
}

bool CXMLPage::Write(const CXMLData::PieceSink& sink) const {
    if (!sink("<?xml version=\"1.0\"?>\n")) return false;
    for (const auto& element : m_elements)
        if (!element->Write(sink, 0)) return false;
    return true;
}

// Every piece goes out with one send, traced as one line.
int CXMLPage::Send(CTraceProducer* trace, int socket, int& count) const {
    return Write([&](std::string_view piece) {
               if (trace && trace->TraceOn()) trace->Trace("%.*s", static_cast<int>(piece.size()), piece.data());
               const int n = static_cast<int>(piece.size());
               // A short send ends the document, and count then covers only the pieces that went
               // out whole before it.
               if (platform::SocketSend(socket, piece.data(), n) != n) return false;
               count += n;
               return true;
           })
               ? 1
               : 0;
}

std::string CXMLPage::Text() const {
    std::string text;
    Write([&](std::string_view piece) {
        text += piece;
        return true;
    });
    return text;
}
