#include "generate_playlist.h"

#include "message_box.h"
#include "playlist_run.h"
#include "task_runner.h"

#include <memory>
#include <optional>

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

} // namespace

void GeneratePlaylist(const PlaylistRequest& request, MessageBox& messageBox, TaskRunner& tasks)
{
    auto state = std::make_shared<RunState>(request);
    const TaskDescription task = writingPlaylist(request);
    tasks.run(task, [state](TaskProgress& progress) {
        state->run.emplace(state->request);
        state->run->readLengths(lengthReadingThreads, &progress);
    });
    if (const std::string question = state->run->replacingQuestion(); !question.empty()) {
        const int answer = messageBox.show(
            question, MessageBox::YesNo | MessageBox::Question | MessageBox::DefaultButton2,
            "Sorvane");
        if (answer != MessageBox::ResultYes)
            return;
    }
    // The last task takes the run along, so that its buffers are freed on the thread that filled
    // them: freed from the window's thread, they cost more than all the rest of the hand-over.
    tasks.run(task, [state = std::move(state)](TaskProgress& progress) {
        state->run->putInPlace(&progress);
    });
    messageBox.show("Playlist generated.", MessageBox::OkOnly, "Completed");
}

void GeneratePlaylist(const PlaylistRequest& request, MessageBox& messageBox)
{
    DirectTasks inPlace;
    GeneratePlaylist(request, messageBox, inPlace);
}

} // namespace sorvane
