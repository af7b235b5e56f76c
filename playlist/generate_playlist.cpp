#include "playlist/generate_playlist.h"

#include "playlist/playlist_run.h"
#include "system/file_names.h"
#include "system/message_box.h"
#include "system/task_runner.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace sorvane {

namespace {

// What the tasks of one run share. A task given up on keeps it, and the temporary file in it,
// until that task has ended on its own.
struct RunState
{
    explicit RunState(const PlaylistRequest& request) : request(request) {}

    const PlaylistRequest request;
    std::optional<PlaylistRun> run;
};

TaskDescription writingPlaylist(const PlaylistRequest& request)
{
    return {"Writing playlist",
            "Writing " + displayText(request.PlaylistName) + " \u2026",
            {request.SourceFolder, request.TargetFolder}};
}

// "Playlist generated.", and a line for the files left out, with the first few names.
std::string confirmation(const std::vector<NativeString>& leftOut)
{
    std::string text = "Playlist generated.";
    if (leftOut.empty())
        return text;
    constexpr std::size_t namesShown = 3;
    const std::size_t count = leftOut.size();
    text += count == 1
                ? "\n1 file was left out, since its name holds"
                : "\n" + std::to_string(count) + " files were left out, since their names hold";
    text += " a line break, which no playlist line can hold: ";
    for (std::size_t at = 0; at < std::min(count, namesShown); ++at) {
        if (at > 0)
            text += ", ";
        text += "\"" + visibleName(leftOut[at]) + "\"";
    }
    if (count > namesShown)
        text += " and " + std::to_string(count - namesShown) + " more";
    return text + ".";
}

} // namespace

void GeneratePlaylist(const PlaylistRequest& request, const std::vector<NativeString>& leftOut,
                      MessageBox& messageBox, TaskRunner& tasks)
{
    const TaskDescription task = writingPlaylist(request);
    // With nothing to ask, one task measures and writes: each hand-over between the threads
    // costs a wake-up of each. The run stays with the task, so that its buffers are freed on the
    // thread that filled them; freed from the window's thread, they cost more than the rest of
    // the hand-over. The window takes the run only to ask its question.
    std::shared_ptr<RunState> asking =
        tasks.run(task,
                  [state = std::make_shared<RunState>(request)](
                      TaskProgress& progress) -> std::shared_ptr<RunState> {
                      state->run.emplace(state->request);
                      state->run->readLengths(lengthReadingThreads, &progress);
                      if (!state->run->replacingQuestion().empty())
                          return state;
                      state->run->putInPlace(&progress);
                      return nullptr;
                  });
    if (asking) {
        const int answer = messageBox.show(
            asking->run->replacingQuestion(),
            MessageBox::YesNo | MessageBox::Question | MessageBox::DefaultButton2, "Sorvane");
        if (answer != MessageBox::ResultYes) {
            // The run lets go of its new file and its folder as a task too: on a drive that has
            // stopped answering, that would otherwise hold up the window.
            tasks.run(task, [state = std::move(asking)](TaskProgress&) { state->run.reset(); });
            return;
        }
        tasks.run(task, [state = std::move(asking)](TaskProgress& progress) {
            state->run->putInPlace(&progress);
        });
    }
    messageBox.show(confirmation(leftOut), MessageBox::OkOnly, "Completed");
}

void GeneratePlaylist(const PlaylistRequest& request, MessageBox& messageBox)
{
    DirectTasks inPlace;
    GeneratePlaylist(request, {}, messageBox, inPlace);
}

} // namespace sorvane
