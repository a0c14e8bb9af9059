#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "drivers/russounddrv/xmlpage.h"

// Every document this system sends to the media server: one "Event" element whose children are
// (name, value) leaves, in order.
using CSMS3Field = std::pair<const char*, std::string>;

inline std::unique_ptr<CXMLPage> SMS3Event(std::initializer_list<CSMS3Field> fields) {
    auto page = std::make_unique<CXMLPage>();
    CXMLData* event = page->AddElement("Event", "");
    for (const CSMS3Field& field : fields) event->AddChild(field.first, field.second);
    return page;
}
