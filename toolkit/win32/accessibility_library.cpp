#include "toolkit/win32/accessibility_library.h"

#include "toolkit/win32/library_function.h"

namespace sorvane {

const AccessibilityLibrary& accessibilityLibrary()
{
    static const AccessibilityLibrary library = [] {
        // Already started, in this mode or another, is as good: the objects live on this thread.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        AccessibilityLibrary loaded;
        const HMODULE accessibility = LoadLibraryW(L"oleacc.dll");
        const HMODULE automation = LoadLibraryW(L"oleaut32.dll");
        loaded.resultFromObject =
            libraryFunction<decltype(loaded.resultFromObject)>(accessibility, "LresultFromObject");
        loaded.standardObject = libraryFunction<decltype(loaded.standardObject)>(
            accessibility, "CreateStdAccessibleObject");
        loaded.allocateString =
            libraryFunction<decltype(loaded.allocateString)>(automation, "SysAllocStringLen");
        return loaded;
    }();
    return library;
}

} // namespace sorvane
