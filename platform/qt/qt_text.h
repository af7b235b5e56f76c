#pragma once

#include "native_string.h"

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

// What the user typed, encoded the way the system encodes file names.
inline NativeString nativeFromTyped(const QString& typed)
{
#ifdef _WIN32
    return typed.toStdWString();
#else
    return QFile::encodeName(typed).toStdString();
#endif
}

// The program's own UTF-8 text: captions, messages.
inline QString uiString(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace sorvane
