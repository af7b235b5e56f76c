#include "playlist_text.h"

#include "error.h"

namespace sorvane {

namespace {

const NativeString lineBreaks{NativeChar('\r'), NativeChar('\n')};
const NativeString lineEnd{NativeChar('\r'), NativeChar('\n')};
// Players read a line that starts with "#" as a comment.
const NativeString currentFolder{NativeChar('.'), pathSeparator};

} // namespace

std::string playlistText(const NativeString& sourceFolder, bool bareForm,
                         const std::vector<NativeString>& names, const ListedLengths& measured)
{
    const NativeString folderPart = bareForm ? NativeString() : joinPath(sourceFolder, {});
    std::size_t size = 0;
    for (std::size_t at = 0; at < measured.stop; ++at)
        size += folderPart.size() + currentFolder.size() + names[at].size() + lineEnd.size();
    std::string text;
    text.reserve(size);
    for (std::size_t at = 0; at < measured.stop; ++at) {
        if (measured.lengths[at].bytes == 0)
            continue;
        const NativeString& name = names[at];
        if (name.find_first_of(lineBreaks) != NativeString::npos)
            throw Error("Cannot list " + displayText(joinPath(sourceFolder, name)) +
                        " in a playlist: its name holds a line break.");
        if (bareForm && name.starts_with(NativeChar('#')))
            text += currentFolder;
        text += folderPart;
        text += name;
        text += lineEnd;
    }
    return text;
}

} // namespace sorvane
