#pragma once

#include "playlist/playlist_request.h"
#include "system/native_string.h"

#include <vector>

namespace sorvane {

class MessageBox;
class TaskRunner;

// Replaces the playlist in the target folder with the non-empty files of the request, then
// confirms with "Playlist generated.", and in the same box with how many files the file list
// left out, since no playlist line can hold their names (leftOut), and the first of them.
// A file of that name that is not a playlist is replaced only when the user answers Yes to the
// question. Throws Error when any step fails; the previous playlist is then left as it was.
// The measuring and writing run as long tasks the user may cancel, which throws TaskCancelled
// and leaves everything as it was, unless the new playlist had already taken its place; the
// questions and messages come on the caller's thread.
void GeneratePlaylist(const PlaylistRequest& request, const std::vector<NativeString>& leftOut,
                      MessageBox& messageBox, TaskRunner& tasks);
// Where no window waits, as in the generator's own tests: all of it in place, nothing left out.
void GeneratePlaylist(const PlaylistRequest& request, MessageBox& messageBox);

} // namespace sorvane
