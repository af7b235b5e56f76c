/*
 * Reads a folder through the POSIX directory calls, filters its entries and returns the names
 * sorted. Both listings share one reader and differ in the filter they hand it, which tests the
 * name first because the type test may cost a stat. Matching and ordering work on bytes and fold
 * only ASCII letters, so neither depends on the locale.
 */
#include "listing.h"

#include "file_names.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>

namespace sorvane {
namespace {

// Lets unique_ptr close the folder on every way out of the reader, the throwing ones included.
struct FolderCloser
{
    void operator()(DIR* folder) const { closedir(folder); }
};
using OpenFolder = std::unique_ptr<DIR, FolderCloser>;

// Bytes of multi-byte UTF-8 characters pass unchanged, so accented letters still differ by case.
unsigned char foldCase(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

bool isDigit(unsigned char byte)
{
    return byte >= '0' && byte <= '9';
}

// This also drops the "." and ".." entries that readdir returns.
bool isHidden(const char* name)
{
    return name[0] == '.';
}

// One character of a name: a whole UTF-8 sequence, or a single byte that begins none.
std::size_t characterLength(NativeStringView text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte tells how many bytes to expect: 0xC3 wants 2, 0xE2 wants 3. Counting stops
    // early at the end of the text or at a byte that continues nothing, so a broken sequence does
    // not swallow the character after it.
    const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < wanted && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// The type of an entry, following a link; stat only when the entry itself does not say.
template <typename WantedType>
bool entryIs(DIR* folder, const dirent& entry, unsigned char wantedEntryType, WantedType isWanted)
{
    if (entry.d_type == wantedEntryType)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status;
    // Flags of 0 follow the link; a dangling one fails here and is left out instead of failing the
    // whole listing.
    if (fstatat(dirfd(folder), entry.d_name, &status, 0) != 0)
        return false;
    return isWanted(status.st_mode);
}

// The names of a folder's entries that the filter keeps, in natural order.
template <typename Filter>
std::vector<NativeString> listFolder(const NativeString& folderPath, Filter keep)
{
    const OpenFolder folder(opendir(folderPath.c_str()));
    if (!folder)
        throw std::system_error(errno, std::system_category());
    std::vector<NativeString> names;
    for (;;) {
        // readdir returns null both at the end and on failure, and only a failure sets errno. It
        // is cleared before each call because the filter's stat may have left a value in it.
        errno = 0;
        const dirent* entry = readdir(folder.get());
        if (!entry) {
            if (errno != 0)
                throw std::system_error(errno, std::system_category());
            break;
        }
        // The name is copied at once, since the next readdir may overwrite the entry.
        if (keep(folder.get(), *entry))
            names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end(), naturalLess);
    return names;
}

} // namespace

std::vector<NativeString> listSubfolders(const NativeString& folder)
{
    return listFolder(folder, [](DIR* open, const dirent& entry) {
        return !isHidden(entry.d_name) &&
               entryIs(open, entry, DT_DIR, [](mode_t mode) { return S_ISDIR(mode); });
    });
}

std::vector<NativeString> listCandidateFiles(const NativeString& folder,
                                             const NativeString& pattern)
{
    return listFolder(folder, [&pattern](DIR* open, const dirent& entry) {
        return !isHidden(entry.d_name) && !holdsControlCharacter(entry.d_name) &&
               matchesPattern(entry.d_name, pattern) &&
               entryIs(open, entry, DT_REG, [](mode_t mode) { return S_ISREG(mode); });
    });
}

bool matchesPattern(NativeStringView name, NativeStringView pattern)
{
    // The general matching would insist on a dot and miss a name such as "README".
    if (pattern == "*.*")
        return true;
    // Greedy matching that, on a mismatch, lets the last "*" take one more character.
    std::size_t at = 0;
    std::size_t patternAt = 0;
    std::size_t starAt = NativeStringView::npos;
    std::size_t resumeAt = 0;
    while (at < name.size()) {
        if (patternAt < pattern.size() && pattern[patternAt] == '*') {
            // The star matches nothing at first; its place and the position in the name are kept
            // for a retry.
            starAt = patternAt++;
            resumeAt = at;
        } else if (patternAt < pattern.size() && pattern[patternAt] == '?') {
            at += characterLength(name, at);
            ++patternAt;
        } else if (patternAt < pattern.size() &&
                   foldCase(static_cast<unsigned char>(pattern[patternAt])) ==
                       foldCase(static_cast<unsigned char>(name[at]))) {
            ++at;
            ++patternAt;
        } else if (starAt != NativeStringView::npos) {
            // With "*.mp3" and "a.b.mp3", the first dot matches but "b" fails against "m". The
            // star then grows from "a" to "a.b", and ".mp3" fits the rest.
            resumeAt += characterLength(name, resumeAt);
            at = resumeAt;
            patternAt = starAt + 1;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain in the pattern.
    while (patternAt < pattern.size() && pattern[patternAt] == '*')
        ++patternAt;
    return patternAt == pattern.size();
}

bool naturalLess(const NativeString& a, const NativeString& b)
{
    // Compared as unsigned bytes, so that those from 0x80 up sort after ASCII even where char is
    // signed.
    const auto* left = reinterpret_cast<const unsigned char*>(a.data());
    const auto* right = reinterpret_cast<const unsigned char*>(b.data());
    const auto* leftEnd = left + a.size();
    const auto* rightEnd = right + b.size();
    while (left != leftEnd && right != rightEnd) {
        if (isDigit(*left) && isDigit(*right)) {
            // Digit runs compare by value: without leading zeros, the longer run is the greater,
            // and runs of one length compare digit by digit, so no run is too long to compare.
            while (left != leftEnd && *left == '0')
                ++left;
            while (right != rightEnd && *right == '0')
                ++right;
            const auto* leftDigits = left;
            const auto* rightDigits = right;
            while (left != leftEnd && isDigit(*left))
                ++left;
            while (right != rightEnd && isDigit(*right))
                ++right;
            // For "Track 2" and "Track 10" the lengths are 1 and 2, so "Track 2" comes first.
            const auto leftLength = left - leftDigits;
            const auto rightLength = right - rightDigits;
            if (leftLength != rightLength)
                return leftLength < rightLength;
            const auto differ = std::mismatch(leftDigits, left, rightDigits);
            if (differ.first != left)
                return *differ.first < *differ.second;
            // Equal values, such as "07" and "7": both pointers already stand after their runs,
            // though perhaps at different offsets.
            continue;
        }
        const unsigned char leftFolded = foldCase(*left);
        const unsigned char rightFolded = foldCase(*right);
        if (leftFolded != rightFolded)
            return leftFolded < rightFolded;
        ++left;
        ++right;
    }
    // The name that ends first goes first, as "Track" before "Track 2".
    if ((left == leftEnd) != (right == rightEnd))
        return left == leftEnd;
    // Names such as "a07" and "a7", or "A" and "a", get this far. The exact comparison keeps
    // different names from counting as equal, so their order does not hang on the order readdir
    // gave.
    return a < b;
}

} // namespace sorvane
