#pragma once

#include "message_box.h"
#include "temporary_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sorvane::test {

// Answers every message with OK and keeps what was shown. Given a file to watch, it also keeps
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
        return ResultOk;
    }

    const std::vector<Shown>& shown() const { return m_shown; }

private:
    std::filesystem::path m_watched;
    std::vector<Shown> m_shown;
};

} // namespace sorvane::test
