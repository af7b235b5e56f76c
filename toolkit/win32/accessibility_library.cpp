#include "toolkit/win32/accessibility_library.h"

#include "toolkit/win32/library_function.h"

namespace sorvane {

const AccessibilityLibrary& accessibilityLibrary()
{
    static const AccessibilityLibrary library = [] {
        AccessibilityLibrary loaded;
        // Only a single-threaded apartment hands other processes' calls to this thread, the one
        // that changes the lists; on a thread started otherwise no object is served.
        if (CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) == RPC_E_CHANGED_MODE)
            return loaded;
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
