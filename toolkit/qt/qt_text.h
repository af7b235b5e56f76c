#pragma once

#include "system/native_string.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <string>

namespace sorvane {

// A native name or path as text to show. Bytes that are not valid in the locale's encoding
// show as replacement characters; the native string itself is never rebuilt from this text.
inline QString displayString(const NativeString& native)
{
#ifdef _WIN32
    return QString::fromStdWString(native);
#else
    return QFile::decodeName(QByteArray::fromStdString(native));
#endif
}

#ifndef _WIN32
// The text in the bytes of the character set of that name, as nl_langinfo(CODESET) gives it.
// The C locale's ASCII and UTF-8 both give UTF-8, as Qt does, so that a name typed where no
// locale is set keeps its characters. Throws Error for a character the set cannot hold, rather
// than writing another in its place.
std::string encodeInCharacterSet(const QString& text, const std::string& characterSet);

// The bytes of that character set as text; bytes that are no character of it show as
// replacement characters.
QString decodeFromCharacterSet(const std::string& bytes, const std::string& characterSet);
#endif

// What the user typed, as the system encodes names: in the locale's character set on Linux.
NativeString nativeFromTyped(const QString& typed);

// A native name as text for the user to read and edit; the inverse of nativeFromTyped.
QString typedFromNative(const NativeString& native);

// The program's own UTF-8 text: captions, messages.
inline QString uiString(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// Where a layout's picture is: a bare name is one of the program's built-in pictures, a full
// path a file of its own.
inline QString picturePath(const std::string& picture)
{
    return picture.empty() ? QString()
                           : QDir(QStringLiteral(":/sorvane")).filePath(uiString(picture));
}

} // namespace sorvane
