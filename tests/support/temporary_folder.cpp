/*
 * Gives a test a folder of its own on disk and takes it away again. The constructor makes a folder
 * with a fresh name under the system's temporary folder, and the destructor removes the whole
 * tree. In between, write and makeFolder join a relative name to that folder and hand the path to
 * shared helpers, so the UTF-8 and UTF-16 overloads differ only in the conversion of the name.
 * Errors the file system reports while making, writing or reading are thrown; those met during
 * removal are dropped.
 */
#include "tests/support/temporary_folder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <random>
#else
#include <cstdlib>
#endif

namespace sorvane::test {

namespace {

std::filesystem::path makeFreshFolder()
{
#ifdef _WIN32
    // No mkdtemp here: a random name, taken by whoever creates it first.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate =
            std::filesystem::temp_directory_path() / ("sorvane-test-" + std::to_string(random()));
        // The call returns false when the folder already exists, so a name somebody else holds
        // leads to another attempt; other errors throw at once.
        if (std::filesystem::create_directory(candidate))
            return candidate;
    }
    throw std::runtime_error("cannot make a temporary folder");
#else
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string that ends
    // in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvane-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::system_category(), "mkdtemp");
    return pattern;
#endif
}

// A path inside the folder, with the system's own separators.
std::filesystem::path inside(const std::filesystem::path& folder, const NativeString& relative)
{
    // Joining an absolute name would replace the folder altogether, so callers must pass relative
    // ones.
    return (folder / relative).make_preferred();
}

std::filesystem::path writeFile(const std::filesystem::path& file, std::string_view content)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out)
        throw std::runtime_error("cannot write " + displayText(file.native()));
    return file;
}

std::filesystem::path makeFolders(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

TemporaryFolder::TemporaryFolder() : m_path(makeFreshFolder()) {}

TemporaryFolder::~TemporaryFolder()
{
    // A destructor must not throw, so each file system call here takes an error code. If the walk
    // cannot be opened, the iterator equals the end and the loop is skipped.
    std::error_code ignored;
    // Tests may leave read-only folders behind; make them writable so that removal succeeds.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // The rights are added before the iterator steps on, because stepping is what opens the
        // subfolder. Links are left out: changing permissions follows a link and could alter a
        // folder outside this one.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    // The walk meets only what lies inside, so the top folder gets its rights here.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TemporaryFolder::write(const std::string& relative,
                                             std::string_view content) const
{
    return writeFile(inside(m_path, nativeText(relative)), content);
}

std::filesystem::path TemporaryFolder::makeFolder(const std::string& relative) const
{
    return makeFolders(inside(m_path, nativeText(relative)));
}

#ifdef _WIN32
std::filesystem::path TemporaryFolder::write(const NativeString& relative,
                                             std::string_view content) const
{
    return writeFile(inside(m_path, relative), content);
}

std::filesystem::path TemporaryFolder::makeFolder(const NativeString& relative) const
{
    return makeFolders(inside(m_path, relative));
}
#endif

std::string readFile(const std::filesystem::path& file)
{
    // Binary mode keeps line ends as stored; in text mode Windows would turn "\r\n" into "\n" and
    // comparisons of exact bytes would fail.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + displayText(file.native()));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace sorvane::test
