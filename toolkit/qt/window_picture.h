#pragma once

#include <filesystem>

namespace sorvane {

class Window;

// Renders a window built by the Qt toolkit, as it shows now, into a PNG file. Throws Error when
// the file cannot be written.
void saveWindowPicture(const Window& window, const std::filesystem::path& file);

} // namespace sorvane
