/*
 * Loads shared libraries and looks up their exports, through LoadLibraryW and GetProcAddress on
 * Windows or dlopen and dlsym elsewhere, giving each failure a Windows error code in an optional
 * out parameter. A handle from load goes to resolve and finally to unload. Loader failures also
 * overwrite one file-wide message that lastErrorText returns, while a success leaves the previous
 * message in place.
 */
#include "platform/DynamicLibrary.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#endif

namespace {
QString gLastError;

// The out parameter may be null, in which case the code is dropped.
void setError(uint32_t *error, uint32_t code)
{
    if (error)
        *error = code;
}
} // namespace

uint32_t DynamicLibrary::fileStatus(const QString &path)
{
#ifdef Q_OS_WIN
    if (GetFileAttributesW(reinterpret_cast<const wchar_t *>(path.utf16())) != INVALID_FILE_ATTRIBUTES)
        return Success;
    return uint32_t(GetLastError());
#else
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return Success;
    switch (errno) {
    case ENOENT: return path.isEmpty() ? ErrorPathNotFound : ErrorFileNotFound;
    case ENOTDIR: return ErrorPathNotFound;
    // Any other errno, such as EACCES, is reported as 126.
    default: return ErrorModuleNotFound;
    }
#endif
}

void *DynamicLibrary::load(const QString &path, uint32_t *error)
{
#ifdef Q_OS_WIN
    HMODULE module = LoadLibraryW(reinterpret_cast<const wchar_t *>(path.utf16()));
    if (!module) {
        setError(error, uint32_t(GetLastError()));
        gLastError = QStringLiteral("LoadLibraryW failed (%1)").arg(GetLastError());
        return nullptr;
    }
    setError(error, Success);
    return reinterpret_cast<void *>(module);
#else
    // Clears any pending loader message, so the text read after a failure belongs to this call.
    dlerror();
    // An empty path is refused without calling dlopen; RTLD_NOW resolves every symbol at load, so
    // missing ones fail here.
    void *handle = path.isEmpty() ? nullptr : dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *text = dlerror();
        gLastError = text ? QString::fromLocal8Bit(text) : QStringLiteral("cannot load %1").arg(path);
        // A bare name is searched for by the loader; only a path can be missing.
        const uint32_t status = fileStatus(path);
        // Example: a missing "/opt/x/lib.so" gives ENOENT, hence 2; one whose directory part is a
        // file gives ENOTDIR, 3, also reported as 2; a file that exists but cannot be loaded gives
        // 126.
        setError(error, (status == ErrorFileNotFound || status == ErrorPathNotFound)
                            ? ErrorFileNotFound : ErrorModuleNotFound);
        if (!path.contains(QLatin1Char('/')))
            setError(error, ErrorModuleNotFound);
        return nullptr;
    }
    setError(error, Success);
    return handle;
#endif
}

void *DynamicLibrary::resolve(void *handle, const char *name, uint32_t *error)
{
    if (!handle || !name) {
        setError(error, ErrorProcNotFound);
        return nullptr;
    }
#ifdef Q_OS_WIN
    FARPROC proc = GetProcAddress(reinterpret_cast<HMODULE>(handle), name);
    if (!proc) {
        setError(error, uint32_t(GetLastError()));
        gLastError = QStringLiteral("GetProcAddress(%1) failed").arg(QLatin1String(name));
        return nullptr;
    }
    setError(error, Success);
    return reinterpret_cast<void *>(proc);
#else
    dlerror();
    void *symbol = dlsym(handle, name);
    if (!symbol) {
        const char *text = dlerror();
        gLastError = text ? QString::fromLocal8Bit(text)
                          : QStringLiteral("%1 resolves to null").arg(QLatin1String(name));
        setError(error, ErrorProcNotFound);
        return nullptr;
    }
    setError(error, Success);
    return symbol;
#endif
}

void DynamicLibrary::unload(void *handle)
{
    if (!handle)
        return;
#ifdef Q_OS_WIN
    FreeLibrary(reinterpret_cast<HMODULE>(handle));
#else
    dlclose(handle);
#endif
}

QString DynamicLibrary::lastErrorText()
{
    return gLastError;
}
