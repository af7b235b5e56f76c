/*
 * Makes a randomly named folder for a test, fills it on request, and deletes it in the destructor.
 */
#include "tests/support/scratch_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace sorvane::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("sorvane-test-" + std::to_string(random()));
        // False means that the folder already exists, so another name is tried; other failures
        // throw at once.
        if (fs::create_directory(candidate)) {
            m_path = candidate.native();
            return;
        }
    }
    throw std::runtime_error("Cannot make a scratch folder");
}

ScratchFolder::~ScratchFolder()
{
    // Passing an error code keeps remove_all from throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

NativeString ScratchFolder::write(const NativeString& name, std::string_view bytes) const
{
    const NativeString path = *this / name;
    // Binary mode keeps Windows from turning line feeds into two bytes.
    std::ofstream file(fs::path(path), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("Cannot write " + displayText(path));
    return path;
}

NativeString ScratchFolder::makeFolder(const NativeString& name) const
{
    const NativeString path = *this / name;
    // Makes missing parents too, and accepts a folder that already exists.
    fs::create_directories(fs::path(path));
    return path;
}

std::string readBytes(const NativeString& path)
{
    std::ifstream file(fs::path(path), std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace sorvane::test
