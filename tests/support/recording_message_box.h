#pragma once

#include "system/message_box.h"
#include "tests/support/temporary_folder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sorvane::test {

// Answers every message at once and keeps what was shown: OK to a message, and to a question
// the answer set beforehand or else its default button. Given a file to watch, it also keeps
// that file's content at the moment the message appeared.
class RecordingMessageBox : public MessageBox
{
public:
    struct Shown
    {
        std::string text;
        int buttons = -1;
        std::string title;
        std::string watchedContent;
    };

    RecordingMessageBox() = default;
    explicit RecordingMessageBox(std::filesystem::path watched) : m_watched(std::move(watched)) {}

    int show(const std::string& text, int buttons, const std::string& title) override
    {
        std::error_code ignored;
        const bool watchable = !m_watched.empty() && std::filesystem::exists(m_watched, ignored);
        m_shown.push_back({text, buttons, title, watchable ? readFile(m_watched) : std::string()});
        if ((buttons & 0x7) != YesNo)
            return ResultOk;
        if (m_answer)
            return *m_answer;
        return (buttons & DefaultButton2) != 0 ? ResultNo : ResultYes;
    }

    // ResultYes or ResultNo, for every question from now on.
    void answerQuestionsWith(int answer) { m_answer = answer; }

    const std::vector<Shown>& shown() const { return m_shown; }

private:
    std::filesystem::path m_watched;
    std::vector<Shown> m_shown;
    std::optional<int> m_answer;
};

} // namespace sorvane::test
