#pragma once
#include <memory>
#include <string_view>

#include "drivers/displayframe/synchronousdisplay.h"

// The Sharp LC televisions on their own RS-232 line (9600 8N1): 9-byte commands of a command and
// a parameter of four characters each, sent one at a time, each awaited on the comm thread until
// the television answers with a CR-ended line.
class CSharpLCD : public CSynchronousDisplay {
public:
    static constexpr int kType = 19003;
    // Data saved before this version lacks the last two inputs.
    static constexpr int kVersionIN3 = 185;

    explicit CSharpLCD(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    void Install() override;
    CQMString ModeName(int n) override;
    int SetMode(int n) override;
    int SetDisplaySourceActive(int index) override;
    int CanAccept(int typeId) override { return typeId == kType ? 1 : 0; }

    // The record of a command and its parameter, each left-aligned in four places; an empty
    // record, reported, for a longer one.
    static std::unique_ptr<CSyncCommand> MakeCommand(std::string_view command, std::string_view parameter);

protected:
    void QueuePower(int on) override;

private:
    void Queue(std::string_view command, std::string_view parameter);
};
