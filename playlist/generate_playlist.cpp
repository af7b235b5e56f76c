#include "generate_playlist.h"

#include "message_box.h"
#include "playlist_run.h"

namespace sorvane {

void GeneratePlaylist(const PlaylistRequest& request, MessageBox& messageBox)
{
    PlaylistRun run(request);
    run.readLengths();
    if (const std::string question = run.replacingQuestion(); !question.empty()) {
        const int answer = messageBox.show(
            question, MessageBox::YesNo | MessageBox::Question | MessageBox::DefaultButton2,
            "Sorvane");
        if (answer != MessageBox::ResultYes)
            return;
    }
    run.putInPlace();
    messageBox.show("Playlist generated.", MessageBox::OkOnly, "Completed");
}

} // namespace sorvane
