#pragma once

#include "playlist_request.h"

namespace sorvane {

class MessageBox;

// Replaces the playlist in the target folder with the non-empty files of the request, then
// confirms with "Playlist generated.". A file of that name that is not a playlist is replaced
// only when the user answers Yes to the question. Throws Error when any step fails; the previous
// playlist is then left as it was.
void GeneratePlaylist(const PlaylistRequest& request, MessageBox& messageBox);

} // namespace sorvane
