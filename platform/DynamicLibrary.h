#pragma once

// Loading a shared library at run time and looking up its exports, with the
// failures reported as the Windows error codes of LoadLibraryW/GetProcAddress:
// 2 the file does not exist, 126 it cannot be loaded, 127 no such export.

#include <QString>
#include <cstdint>

class DynamicLibrary
{
public:
    enum : uint32_t {
        Success = 0,
        ErrorFileNotFound = 2,     // ERROR_FILE_NOT_FOUND
        ErrorPathNotFound = 3,     // ERROR_PATH_NOT_FOUND
        ErrorModuleNotFound = 126, // ERROR_MOD_NOT_FOUND
        ErrorProcNotFound = 127,   // ERROR_PROC_NOT_FOUND
    };

    // 0 when the file's attributes can be read; else 2 (no such file), 3 (a
    // directory on the way is missing) or another error code.
    static uint32_t fileStatus(const QString &path);

    // The library's handle, or null with the error code in *error.
    static void *load(const QString &path, uint32_t *error);
    // The export's address, or null with the error code in *error.
    static void *resolve(void *handle, const char *name, uint32_t *error);
    static void unload(void *handle);

    // The loader's own text for the last failure (for logs).
    static QString lastErrorText();
};
