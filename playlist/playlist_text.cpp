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

std::string playlistText(const NativeString& sourceFolder, bool bareForm,
                         const std::vector<NativeString>& names, const ListedLengths& measured,
                         const EntryEncoder& encoder)
{
    // One buffer holds each file's full path in turn: the folder part stays, the name changes.
    NativeString path = joinPath(sourceFolder, {});
    const std::size_t folderLength = path.size();
    const std::size_t folderPart = bareForm ? 0 : folderLength;
    std::size_t size = 0;
    for (std::size_t at = 0; at < measured.stop; ++at)
        size += folderPart + currentFolder.size() + names[at].size() + lineEnd.size();
    std::string text;
    text.reserve(size);
    for (std::size_t at = 0; at < measured.stop; ++at) {
        if (measured.lengths[at].bytes == 0)
            continue;
        const NativeString& name = names[at];
        path.resize(folderLength);
        path += name;
        if (holdsLineBreak(name))
            throw lineBreakFailure(path);
        if (bareForm && readAsSomethingElse(name))
            encoder.append(text, currentFolder, currentFolder);
        encoder.append(text, bareForm ? name : path, path);
        text += lineEnd;
    }
    return text;
}

} // namespace sorvane
