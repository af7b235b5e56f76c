#include "toolkit/qt/qt_text.h"

#ifndef _WIN32

#include "system/error.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>
#include <string_view>

namespace sorvane {

namespace {

// What nl_langinfo reports for the plain C and POSIX locales.
constexpr std::string_view cLocaleCharacterSet = "ANSI_X3.4-1968";

bool takesUtf8(const std::string& characterSet)
{
    return characterSet == "UTF-8" || characterSet == cLocaleCharacterSet;
}

// One conversion between two character sets through iconv.
class Conversion
{
public:
    Conversion(const std::string& to, const std::string& from)
        : m_handle(iconv_open(to.c_str(), from.c_str()))
    {
        if (m_handle == reinterpret_cast<iconv_t>(-1)) {
            const std::error_code reason = lastSystemError();
            throw Error("This system cannot convert text from " + from + " to " + to + ": " +
                        systemReason(reason));
        }
    }
    ~Conversion() { iconv_close(m_handle); }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    // Converts the input onto the end of the output. Stops at a sequence that cannot be
    // converted, which is left at the front of the input, and returns false then.
    bool run(std::string_view& input, std::string& output)
    {
        char buffer[256];
        while (!input.empty()) {
            // iconv only reads the input, whatever its signature says.
            char* in = const_cast<char*>(input.data());
            std::size_t inLeft = input.size();
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const bool failed =
                iconv(m_handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1);
            const bool stuck = failed && errno != E2BIG;
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            input.remove_prefix(input.size() - inLeft);
            if (stuck)
                return false;
        }
        // A character set with shift states gets back to its initial one.
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        iconv(m_handle, nullptr, nullptr, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        return true;
    }

private:
    iconv_t m_handle;
};

} // namespace

std::string encodeInCharacterSet(const QString& text, const std::string& characterSet)
{
    const std::string utf8 = text.toStdString();
    if (takesUtf8(characterSet))
        return utf8;
    Conversion conversion(characterSet, "UTF-8");
    std::string_view input = utf8;
    std::string encoded;
    if (!conversion.run(input, encoded))
        throw Error("The name " + utf8 + " cannot be written in this system's character set " +
                    characterSet + ".");
    return encoded;
}

QString decodeFromCharacterSet(const std::string& bytes, const std::string& characterSet)
{
    if (takesUtf8(characterSet))
        return QString::fromStdString(bytes);
    Conversion conversion("UTF-8", characterSet);
    std::string_view input = bytes;
    std::string utf8;
    while (!conversion.run(input, utf8)) {
        // A byte that is no character of the set, or the start of one cut off at the end.
        utf8 += "\xEF\xBF\xBD";
        input.remove_prefix(1);
    }
    return QString::fromStdString(utf8);
}

NativeString nativeFromTyped(const QString& typed)
{
    // The application has set the locale from the environment by now.
    return encodeInCharacterSet(typed, nl_langinfo(CODESET));
}

QString typedFromNative(const NativeString& native)
{
    return decodeFromCharacterSet(native, nl_langinfo(CODESET));
}

} // namespace sorvane

#else

namespace sorvane {

NativeString nativeFromTyped(const QString& typed)
{
    return typed.toStdWString();
}

QString typedFromNative(const NativeString& native)
{
    return QString::fromStdWString(native);
}

} // namespace sorvane

#endif
