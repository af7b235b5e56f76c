#include "playlist/entry_encoder.h"
#include "system/error.h"
#include "system/windows_api.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <utility>

namespace sorvane::test {
namespace {

std::string encoded(const EntryEncoder& encoder, const NativeString& entry,
                    const NativeString& path)
{
    std::string bytes;
    encoder.append(bytes, entry, path);
    return bytes;
}

// The tests' Wine session runs in the C.UTF-8 locale, whose ANSI code page is Windows-1252.
TEST(WindowsEntryEncoder, writesTheAnsiCodePage)
{
    ASSERT_EQ(GetACP(), 1252u);
    const EntryEncoder encoder;
    EXPECT_EQ(encoded(encoder, L"caf\u00e9 \u20ac.mp3", L"C:\\m\\caf\u00e9 \u20ac.mp3"),
              "caf\xe9 \x80.mp3");
}

// Without a short name the encoder refuses; a look-alike "e" for "ė" would name no file.
TEST(WindowsEntryEncoder, neverWritesALookAlike)
{
    const EntryEncoder noShortNames([](const NativeString&) { return NativeString(); });
    EXPECT_THROW(encoded(noShortNames, L"\u0117.mp3", L"C:\\m\\\u0117.mp3"), Error);
}

TEST(WindowsEntryEncoder, writesTheShortNameOfANameTheCodePageCannotHold)
{
    const TemporaryFolder folder;
    const NativeString path = folder.write(L"\u041f\u0435\u0441\u043d\u044f.mp3");
    wchar_t shortPath[MAX_PATH];
    ASSERT_GT(GetShortPathNameW(path.c_str(), shortPath, MAX_PATH), 0u);
    const NativeString shortName = std::filesystem::path(shortPath).filename().native();

    const EntryEncoder encoder;
    EXPECT_EQ(encoded(encoder, path.substr(path.rfind(L'\\') + 1), path), displayText(shortName));
}

// Only the part that the code page cannot hold takes its short form; the rest stays as typed,
// a drive root's doubled separator included.
TEST(WindowsEntryEncoder, shortensOnlyThePartThatNeedsIt)
{
    const EntryEncoder encoder([](const NativeString& path) {
        return path == L"C:\\\\\u0417\u0432\u0443\u043a" ? NativeString(L"9D2A~1") : NativeString();
    });
    EXPECT_EQ(encoded(encoder, L"C:\\\\\u0417\u0432\u0443\u043a\\caf\u00e9.mp3",
                      L"C:\\\\\u0417\u0432\u0443\u043a\\caf\u00e9.mp3"),
              "C:\\\\9D2A~1\\caf\xe9.mp3");
}

// Named by its path as the user would type it: at a drive's root with one separator.
TEST(WindowsEntryEncoder, namesTheFileItCannotWrite)
{
    const EntryEncoder noShortNames([](const NativeString&) { return NativeString(); });
    for (const auto& [path, shown] : {std::pair{L"C:\\m\\\u4e50.mp3", "C:\\m\\\xe4\xb9\x90.mp3"},
                                      std::pair{L"C:\\\\\u4e50.mp3", "C:\\\xe4\xb9\x90.mp3"}}) {
        try {
            encoded(noShortNames, L"\u4e50.mp3", path);
            ADD_FAILURE() << "a name the code page cannot hold was written: " << shown;
        } catch (const Error& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      std::string("Cannot list ") + shown +
                          " in the playlist: its name holds characters that the code page 1252 "
                          "cannot hold, and it has no short name that could stand for it.");
        }
    }
}

} // namespace
} // namespace sorvane::test
