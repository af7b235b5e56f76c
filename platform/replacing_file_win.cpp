#include "error.h"
#include "file_services.h"
#include "replacing_file.h"
#include "win32/windows_api.h"

#include <random>
#include <utility>

namespace sorvane {

namespace {

constexpr int namingAttempts = 100;

// A name of fixed, short length in the target's folder; the file is hidden while it is written,
// so that it stays out of the file lists.
NativeString randomTemporaryName(std::random_device& random)
{
    static constexpr wchar_t digits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
    NativeString name = L".sorvane-";
    std::uniform_int_distribution<std::size_t> pick(0, std::size(digits) - 2);
    for (int i = 0; i < 10; ++i)
        name += digits[pick(random)];
    return name;
}

// The target's folder with its separator, or nothing for a name without folder.
NativeString folderPrefixOf(const NativeString& path)
{
    const auto separator = path.find_last_of(L"\\/");
    return separator == NativeString::npos ? NativeString() : path.substr(0, separator + 1);
}

} // namespace

struct ReplacingFile::Native
{
    HANDLE file = INVALID_HANDLE_VALUE;
    NativeString temporary; // the new file's path, while it has not taken the target's place
    bool flushed = false;

    void close()
    {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
    }
};

ReplacingFile::ReplacingFile(NativeString target)
    : m_target(std::move(target)), m_native(std::make_unique<Native>())
{
    if (const std::error_code error = replaceableError(m_target))
        fail("create", error);
    // A read-only playlist refuses to be replaced, as it would refuse to be deleted; told before
    // anything is written.
    const DWORD attributes = GetFileAttributesW(m_target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        fail("create", {ERROR_ACCESS_DENIED, std::system_category()});
    const NativeString folder = folderPrefixOf(m_target);
    std::random_device random;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        const NativeString candidate = folder + randomTemporaryName(random);
        m_native->file = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (m_native->file != INVALID_HANDLE_VALUE) {
            m_native->temporary = candidate;
            return;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    fail("create", lastSystemError());
}

ReplacingFile::~ReplacingFile()
{
    m_native->close();
    if (!m_native->temporary.empty())
        DeleteFileW(m_native->temporary.c_str());
}

void ReplacingFile::write(const char* data, std::size_t size)
{
    while (size > 0) {
        const DWORD piece = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(m_native->file, data, piece, &written, nullptr))
            fail("write", lastSystemError());
        data += written;
        size -= written;
    }
}

void ReplacingFile::flush()
{
    Native& native = *m_native;
    if (native.flushed)
        return;
    if (!FlushFileBuffers(native.file))
        fail("write", lastSystemError());
    native.flushed = true;
}

void ReplacingFile::commit()
{
    Native& native = *m_native;
    flush();
    native.close();
    // Shown in the lists once it has the target's name: a new file's attributes, as the
    // replaced playlist's own would have been had it been deleted and created anew.
    if (!SetFileAttributesW(native.temporary.c_str(), FILE_ATTRIBUTE_NORMAL))
        fail("create", lastSystemError());
    if (!MoveFileExW(native.temporary.c_str(), m_target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail("create", lastSystemError());
    native.temporary.clear();
}

} // namespace sorvane
