#pragma once

#include "message_box.h"

#include <string>
#include <vector>

namespace sorvane::test {

// Answers every message box with OK at once and remembers what it was asked to show.
class RecordingMessageBox : public MessageBox
{
public:
    struct Shown
    {
        std::string text;
        int buttons = 0;
        std::string title;
    };

    int show(const std::string& text, int buttons, const std::string& title) override
    {
        shown.push_back({text, buttons, title});
        return ResultOk;
    }

    std::vector<Shown> shown;
};

} // namespace sorvane::test
