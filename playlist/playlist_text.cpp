#include "playlist/playlist_text.h"

#include <algorithm>

namespace sorvane {

namespace {

const std::string lineEnd = "\r\n";
const NativeString currentFolder{NativeChar('.'), pathSeparator};

// Players read a line that starts with "#" as a comment, and VLC one with a colon before its
// first separator as an address with a scheme ("a:b.mp3"); only Linux names hold colons.
bool readAsSomethingElse(const NativeString& name)
{
    if (name.starts_with(NativeChar('#')))
        return true;
    const auto colon = std::find(name.begin(), name.end(), NativeChar(':'));
    return colon != name.end() && std::none_of(name.begin(), colon, isPathSeparator);
}

} // namespace

Error lineBreakFailure(const NativeString& path)
{
    return Error("Cannot list " + displayPath(path) +
                 " in a playlist: its name holds a line break.");
}

void writePlaylistText(const NativeString& sourceFolder, bool bareForm,
                       const std::vector<NativeString>& names, const ListedLengths& measured,
                       const std::function<void(const std::string& piece)>& write,
                       const EntryEncoder& encoder)
{
    // One buffer holds each file's full path in turn: the folder part stays, the name changes.
    NativeString path = joinPath(sourceFolder, {});
    const std::size_t folderLength = path.size();
    std::string piece;
    piece.reserve(playlistPieceBytes);
    for (std::size_t at = 0; at < measured.stop; ++at) {
        if (!measured.holdsBytes[at])
            continue;
        const NativeString& name = names[at];
        path.resize(folderLength);
        path += name;
        if (holdsLineBreak(name))
            throw lineBreakFailure(path);
        if (bareForm && readAsSomethingElse(name))
            encoder.append(piece, currentFolder, currentFolder);
        encoder.append(piece, bareForm ? name : path, path);
        piece += lineEnd;
        if (piece.size() >= playlistPieceBytes) {
            write(piece);
            piece.clear();
        }
    }
    if (!piece.empty())
        write(piece);
}

} // namespace sorvane
