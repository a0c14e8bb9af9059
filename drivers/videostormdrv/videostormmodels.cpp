/*
 * Holds the table of matrix types and builds the list of sources for each. An input id made here
 * joins the input number with a kind flag, and the same id is used in both directions: the matrix
 * takes its route text from it, and the reply parsing rebuilds it to find the source. A change to
 * the ids therefore has to be matched in both places.
 */
#include "drivers/videostormdrv/videostormmodels.h"

#include <iterator>

#include "drivers/avswitch/switchtext.h"
#include "varkel/audio/audiozonectlr.h"

namespace videostorm {
namespace {

using avswitch::Text;

constexpr CModel kModels[] = {
    {kCRM84, "Video Storm CRM84", 4},      {kCRM88, "Video Storm CRM88", 8},
    {kCMX88, "Video Storm CMX88", 8},      {kCMX86, "Video Storm CMX86", 6},
    {kCMX84, "Video Storm CMX84", 4},      {kCMX44, "Video Storm CMX44", 4},
    {kCMX1616V, "Video Storm CMX1616V", 16}, {kCMX1616A, "Video Storm CMX1616A", 16},
};

void Add(CAudioZoneCtlr& matrix, const std::string& name, int inputId) {
    auto* source = new CAudioSource;
    source->SetInputName(CQMString(name.c_str()));
    source->SetInputID(inputId);
    matrix.AddSource(source);
}

// Coax inputs 1 to coax, then optical inputs 1 to optical, each also analog.
void AddCoaxAndOptical(CAudioZoneCtlr& matrix, int coax, int optical) {
    // Both kinds count from 1, so "IN 3" appears twice, as 0x103 and as 0x203; only the flag tells
    // them apart.
    for (int n = 1; n <= coax; ++n) Add(matrix, Text("IN %d, (digital coax, analog)", n), kCoax + n);
    for (int k = 1; k <= optical; ++k) Add(matrix, Text("IN %d, (optical, analog)", k), kOptical + k);
}

}  // namespace

const CModel* MatrixModels(int* count) {
    *count = static_cast<int>(std::size(kModels));
    return kModels;
}

const CModel* MatrixModel(int type) {
    for (const CModel& model : kModels)
        if (model.type == type) return &model;
    return nullptr;
}

void AddSources(CAudioZoneCtlr& matrix, int type) {
    switch (type) {
        case kCRM84:
        case kCRM88: AddCoaxAndOptical(matrix, 8, 8); break;
        case kCMX44: AddCoaxAndOptical(matrix, 4, 4); break;
        case kCMX1616V:
            for (int n = 1; n <= 8; ++n) Add(matrix, Text("IN %d, (digital coax %d)", n, n), kCoax + n);
            // Optical inputs continue the numbering here: the first is input 9 with id 0x209,
            // though its name says optical 1. ParseRoute adds 8 to the reported number to arrive
            // at the same id.
            for (int n = 9, k = 1; n <= 14; ++n, ++k) Add(matrix, Text("IN %d, (optical %d)", n, k), kOptical + n);
            break;
        case kCMX1616A:
            for (int n = 1; n <= 8; ++n) Add(matrix, Text("IN %d, (digital coax, analog)", n), kCoax + n);
            for (int n = 9, k = 1; n <= 14; ++n, ++k)
                Add(matrix, Text("IN %d, (optical %d, analog %d)", n, k, n), kOptical + n);
            // Analog inputs carry no flag, so their ids are plain 15 and 16.
            for (int n = 15; n <= 16; ++n) Add(matrix, Text("IN %d, (analog)", n), n);
            break;
        // Serves the CMX88, CMX86 and CMX84, which differ in outputs only, and also any type not
        // named above.
        default: AddCoaxAndOptical(matrix, 8, 6); break;
    }
}

}  // namespace videostorm
