#include "system/listing.h"

#include "system/file_names.h"
#include "system/folder_walk.h"
#include "system/name_order.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace sorvane {
namespace {

// A name's code units as numbers: bytes of UTF-8 on Linux, UTF-16 units on Windows.
using CodeUnit = std::make_unsigned_t<NativeChar>;

CodeUnit foldCase(CodeUnit unit)
{
    return unit >= 'A' && unit <= 'Z' ? static_cast<CodeUnit>(unit - 'A' + 'a') : unit;
}

// One character of a name: a whole UTF-8 sequence or UTF-16 surrogate pair, or a single unit
// that begins none.
std::size_t characterLength(NativeStringView text, std::size_t at)
{
    // Wide enough for either kind of unit, so that no comparison below is out of range.
    const std::uint32_t lead = static_cast<CodeUnit>(text[at]);
    if constexpr (sizeof(NativeChar) == 2) {
        const std::uint32_t next = at + 1 < text.size() ? static_cast<CodeUnit>(text[at + 1]) : 0;
        const bool pair = lead >= 0xD800 && lead < 0xDC00 && next >= 0xDC00 && next < 0xE000;
        return pair ? 2 : 1;
    }
    const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < wanted && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Takes the sorted candidates' names that no playlist line can hold out of them; every other
// name, a tab or an escape in it, keeps its place.
CandidateFiles setApartUnlistable(std::vector<NativeString> sortedNames)
{
    CandidateFiles files;
    // Stable, so that both parts keep the order of the sorted whole.
    const auto unlistable =
        std::stable_partition(sortedNames.begin(), sortedNames.end(),
                              [](const NativeString& name) { return !holdsLineBreak(name); });
    files.leftOut.assign(std::make_move_iterator(unlistable),
                         std::make_move_iterator(sortedNames.end()));
    sortedNames.erase(unlistable, sortedNames.end());
    files.names = std::move(sortedNames);
    return files;
}

// The rules by which a listing keeps an entry, for both systems; the kind is asked last.
bool keepsAsSubfolder(WalkedEntry& entry, HiddenFolders wanted)
{
    return (wanted == HiddenFolders::Listed || !entry.isHidden()) && entry.isFolder();
}

bool keepsAsCandidateFile(WalkedEntry& entry, NativeStringView pattern)
{
    return !entry.isHidden() && matchesPattern(entry.name(), pattern) && entry.isRegularFile();
}

} // namespace

std::vector<NativeString> listSubfolders(const NativeString& folder, HiddenFolders hidden,
                                         TaskProgress* progress)
{
    std::vector<NativeString> names;
    walkFolder(
        folder,
        [&](WalkedEntry& entry) {
            if (keepsAsSubfolder(entry, hidden))
                names.emplace_back(entry.name());
        },
        progress);
    sortNames(names);
    return names;
}

CandidateFiles listCandidateFiles(const NativeString& folder, const NativeString& pattern,
                                  TaskProgress* progress)
{
    std::vector<NativeString> names;
    walkFolder(
        folder,
        [&](WalkedEntry& entry) {
            if (keepsAsCandidateFile(entry, pattern))
                names.emplace_back(entry.name());
        },
        progress);
    sortNames(names);
    return setApartUnlistable(std::move(names));
}

FolderContents listFolderContents(const NativeString& folder, HiddenFolders hidden,
                                  const NativeString& pattern, TaskProgress* progress)
{
    std::vector<NativeString> subfolders;
    std::vector<NativeString> files;
    walkFolder(
        folder,
        [&](WalkedEntry& entry) {
            if (keepsAsSubfolder(entry, hidden))
                subfolders.emplace_back(entry.name());
            else if (keepsAsCandidateFile(entry, pattern))
                files.emplace_back(entry.name());
        },
        progress);
    sortNames(subfolders);
    sortNames(files);
    return {std::move(subfolders), setApartUnlistable(std::move(files))};
}

bool matchesPattern(NativeStringView name, NativeStringView pattern)
{
    static constexpr NativeChar everyName[] = {'*', '.', '*', 0};
    if (pattern == everyName)
        return true;
    // Greedy matching that, on a mismatch, lets the last "*" take one more character.
    std::size_t at = 0;
    std::size_t patternAt = 0;
    std::size_t starAt = NativeStringView::npos;
    std::size_t resumeAt = 0;
    while (at < name.size()) {
        if (patternAt < pattern.size() && pattern[patternAt] == '*') {
            starAt = patternAt++;
            resumeAt = at;
        } else if (patternAt < pattern.size() && pattern[patternAt] == '?') {
            at += characterLength(name, at);
            ++patternAt;
        } else if (patternAt < pattern.size() &&
                   foldCase(static_cast<CodeUnit>(pattern[patternAt])) ==
                       foldCase(static_cast<CodeUnit>(name[at]))) {
            ++at;
            ++patternAt;
        } else if (starAt != NativeStringView::npos) {
            resumeAt += characterLength(name, resumeAt);
            at = resumeAt;
            patternAt = starAt + 1;
        } else {
            return false;
        }
    }
    while (patternAt < pattern.size() && pattern[patternAt] == '*')
        ++patternAt;
    return patternAt == pattern.size();
}

} // namespace sorvane
