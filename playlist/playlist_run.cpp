#include "playlist/playlist_run.h"

#include "playlist/playlist_text.h"
#include "system/error.h"
#include "system/file_names.h"
#include "system/task_progress.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace sorvane {

namespace {

// Only U+0020 counts: a tab typed into the name is part of it.
NativeString trimSpaces(const NativeString& text)
{
    const auto first = text.find_first_not_of(NativeChar(' '));
    if (first == NativeString::npos)
        return {};
    const auto last = text.find_last_not_of(NativeChar(' '));
    return text.substr(first, last - first + 1);
}

// Checked before anything else, so that a refused name touches nothing.
NativeString checkedPlaylistName(const NativeString& typed)
{
    NativeString name = trimSpaces(typed);
    if (name.empty())
        throw Error("Type a file name for the playlist.");
    if (const std::string refusal = typedNameRefusal(name); !refusal.empty())
        throw Error("The playlist name " + refusal + ".");
    return name;
}

bool endsWithoutRegardToCase(const NativeString& text, std::string_view ending)
{
    if (text.size() < ending.size())
        return false;
    const auto tail = text.end() - static_cast<std::ptrdiff_t>(ending.size());
    return std::equal(tail, text.end(), ending.begin(), [](NativeChar got, char wanted) {
        const NativeChar folded = got >= 'A' && got <= 'Z' ? NativeChar(got - 'A' + 'a') : got;
        return folded == NativeChar(wanted);
    });
}

bool hasPlaylistExtension(const NativeString& name)
{
    return endsWithoutRegardToCase(name, ".m3u") || endsWithoutRegardToCase(name, ".m3u8");
}

bool sameFolder(const NativeString& folder, const ReplacingFile& file)
{
    const std::optional<FileIdentity> identity = fileIdentity(folder);
    return identity && identity == file.folderIdentity();
}

} // namespace

PlaylistRun::PlaylistRun(const PlaylistRequest& request)
    : PlaylistRun(request, checkedPlaylistName(request.PlaylistName))
{}

PlaylistRun::PlaylistRun(const PlaylistRequest& request, const NativeString& name)
    : m_request(request), m_target(joinPath(request.TargetFolder, name))
{
    m_replacesAnotherKindOfFile = entryExists(m_target) && !hasPlaylistExtension(m_target);
    m_targetIdentity = fileIdentity(m_target);
    m_file.emplace(m_target);
    // Players find a bare name in the playlist's own folder, so bare names are written only
    // where the playlist lands in the source folder itself. A name without a folder part lands
    // in the target folder as its text says; one with a folder part may pass a link, whose
    // ".." leads elsewhere than the text, so there the folder opened must be the source folder.
    const bool sameFolderByText =
        request.SourceFolder == landingFolder(request.TargetFolder, name) &&
        request.SourceDrive == request.TargetDrive;
    const bool typedFolderPart = std::any_of(name.begin(), name.end(), isPathSeparator);
    m_bareForm =
        sameFolderByText && (!typedFolderPart || sameFolder(request.SourceFolder, *m_file));
    if (!m_bareForm && holdsLineBreak(request.SourceFolder))
        throw lineBreakFailure(request.SourceFolder);
}

void PlaylistRun::readLengths(unsigned threads, TaskProgress* progress)
{
    const std::vector<NativeString>& names = m_request.FileNames.all();
    if (progress)
        progress->setTotal(names.size());
    // A playlist of no names needs no source folder, not even one that still exists.
    if (names.empty())
        return;
    const MeasuredFolder folder(m_request.SourceFolder);
    const ListedLengths measured =
        measureListedNames(folder, names, m_targetIdentity, threads, progress);
    // The new file is seen by no one until it takes its place, so its text goes to it as it is
    // made. A run that stops still checks the entries before its stop, whose failures come
    // first, but writes none of them.
    const bool stops = measured.stop < names.size();
    writePlaylistText(m_request.SourceFolder, m_bareForm, names, measured,
                      [this, stops, progress](const std::string& piece) {
                          if (stops)
                              return;
                          if (progress)
                              progress->checkCancelled();
                          m_file->write(piece.data(), piece.size());
                      });
    if (stops)
        failAt(measured.stop, measured.atStop);
}
std::string PlaylistRun::replacingQuestion() const
{
    if (!m_replacesAnotherKindOfFile)
        return {};
    return displayPath(m_target) + " already exists and is not a playlist. Replace it?";
}

void PlaylistRun::putInPlace(TaskProgress* progress)
{
    m_file->flush();
    if (progress)
        progress->passPointOfNoReturn();
    m_file->commit();
}

void PlaylistRun::failAt(std::size_t index, const ListedLength& listed) const
{
    const NativeString& name = m_request.FileNames[index];
    if (listed.isPlaylist)
        throw Error("Cannot write the playlist over " + displayPath(m_target) +
                    ": it is one of the files it lists. Type another name for the playlist.");
    if (isNoLongerAFile(listed.error))
        throw Error(displayText(name) + " is no longer in " + displayPath(m_request.SourceFolder) +
                    ". Press F5 to read the folder afresh.");
    throw Error("Cannot read the length of " + displayPath(joinPath(m_request.SourceFolder, name)) +
                ": " + systemReason(listed.error));
}

} // namespace sorvane
