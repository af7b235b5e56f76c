#include "generate_playlist.h"

#include "error.h"
#include "file_names.h"
#include "file_services.h"
#include "message_box.h"
#include "playlist_writer.h"
#include "replacing_file.h"

#include <system_error>

namespace sorvane {

namespace {

const NativeString lineBreaks{NativeChar('\r'), NativeChar('\n')};

// Only U+0020 counts: a tab typed into the name is part of it.
NativeString trimSpaces(const NativeString& text)
{
    const auto first = text.find_first_not_of(NativeChar(' '));
    if (first == NativeString::npos)
        return {};
    const auto last = text.find_last_not_of(NativeChar(' '));
    return text.substr(first, last - first + 1);
}

[[noreturn]] void failToMeasure(const PlaylistRequest& request, const NativeString& fileName,
                                const NativeString& path, const std::error_code& error)
{
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
        error == std::errc::is_a_directory)
        throw Error(displayText(fileName) + " is no longer in " +
                    displayText(request.SourceFolder) +
                    ". Open the folder again to read it afresh.");
    throw Error("Cannot read the length of " + displayText(path) + ": " + systemReason(error));
}

// A line break inside an entry would split it into two lines that name nothing.
bool holdsLineBreak(const NativeString& text)
{
    return text.find_first_of(lineBreaks) != NativeString::npos;
}

[[noreturn]] void failOnLineBreak(const NativeString& path)
{
    throw Error("Cannot list " + displayText(path) +
                " in a playlist: its name holds a line break.");
}

} // namespace

void GeneratePlaylist(const PlaylistRequest& request, MessageBox& messageBox)
{
    const NativeString playlistName = trimSpaces(request.PlaylistName);
    if (playlistName.empty())
        throw Error("Type a file name for the playlist.");
    if (const std::string refusal = typedNameRefusal(playlistName); !refusal.empty())
        throw Error("The playlist name " + refusal + ".");

    const bool sameFolder = request.SourceFolder == request.TargetFolder;
    const bool sameDrive = request.SourceDrive == request.TargetDrive;
    const bool bareForm = sameFolder && sameDrive;
    if (!bareForm && holdsLineBreak(request.SourceFolder))
        failOnLineBreak(request.SourceFolder);

    ReplacingFile file(joinPath(request.TargetFolder, playlistName));
    PlaylistWriter writer(file);
    // Players read a line that starts with "#" as a comment.
    static const NativeString currentFolder{NativeChar('.'), pathSeparator};

    // One buffer holds each file's full path in turn: the folder part stays, the name changes.
    NativeString path = joinPath(request.SourceFolder, NativeString());
    const auto folderLength = path.size();
    for (const NativeString& fileName : request.FileNames) {
        path.resize(folderLength);
        path += fileName;
        const FileLength length = fileLength(path);
        if (length.error)
            failToMeasure(request, fileName, path, length.error);
        if (length.bytes == 0)
            continue;
        if (holdsLineBreak(fileName))
            failOnLineBreak(path);
        if (!bareForm) {
            writer.write(path);
        } else {
            if (fileName.starts_with(NativeChar('#')))
                writer.write(currentFolder);
            writer.write(fileName);
        }
        writer.endLine();
    }
    writer.flush();
    file.commit();

    messageBox.show("Playlist generated.", MessageBox::OkOnly, "Completed");
}

} // namespace sorvane
