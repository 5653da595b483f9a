#pragma once

// Binder of the USB audio driver's API library. The library is not linked:
// its path is read from the registry under the driver API's class id, it is
// loaded at run time and its TUSBAUDIO_* exports are bound by name, newer
// ones only when the library's API version has them (UsbAudioApiTypes.h
// holds the table). Every entry point has a call operation of the same name
// without the prefix (GetDeviceCount() for TUSBAUDIO_GetDeviceCount); while
// an entry point is unbound its call does nothing and yields 0xEE000030, or
// 0 / false / null where the entry point returns a count, a flag or a text.
//
// GUI thread only.

#include "device/UsbAudioApiTypes.h"

#include <QString>
#include <cstdint>
#include <memory>

class TUsbAudioApiDll
{
public:
    // Results of Load and LoadByClsid; any other value is a Windows error
    // code from the registry or the loader.
    enum : uint32_t {
        StatusSuccess = 0,
        StatusAlreadyLoaded = 1,
        StatusFileNotFound = 2,
        StatusVersionCheckFailed = TSTATUS_VERSION_MISMATCH,   // 0xEE000060
        StatusNotBound = TSTATUS_ENTRY_POINT_NOT_BOUND,        // 0xEE000030
    };

    // How the binder reaches the library. The default uses DynamicLibrary;
    // tests put in a fake one.
    class Loader
    {
    public:
        virtual ~Loader() = default;
        // 0 when the file exists; else a Windows error code (2, 3, ...).
        virtual uint32_t fileStatus(const QString &path) = 0;
        // The library's handle, or null with a Windows error code in *error.
        virtual void *load(const QString &path, uint32_t *error) = 0;
        // The export's address, or null with a Windows error code in *error
        // (null with error 0 is an export whose address is null).
        virtual void *resolve(void *handle, const char *name, uint32_t *error) = 0;
        virtual void unload(void *handle) = 0;
    };

    TUsbAudioApiDll() = default;
    virtual ~TUsbAudioApiDll();
    TUsbAudioApiDll(const TUsbAudioApiDll &) = delete;
    TUsbAudioApiDll &operator=(const TUsbAudioApiDll &) = delete;

    // Replaces the loader (null: the default one). Only while nothing is loaded.
    void setLoader(std::unique_ptr<Loader> loader);

    // Reads the library path from HKEY_CLASSES_ROOT\CLSID\<classId>\InprocServer32
    // (default value) and loads it as Load does.
    uint32_t LoadByClsid(const wchar_t *classId, bool checkVersion, uint32_t major, uint32_t minor);
    uint32_t Load(const wchar_t *path, bool checkVersion, uint32_t major, uint32_t minor);
    void Unload();

    // The entry points: a pointer type and a member per entry point, named as
    // the export (TUSBAUDIO_GetDeviceCount), null while unbound, and a call
    // operation (GetDeviceCount()).
#define TUSBAUDIO_BINDER_MEMBER(version, Ret, Name, unbound, Params, Args) \
    typedef Ret (*Name##_fn) Params; \
    Name##_fn TUSBAUDIO_##Name = nullptr; \
    Ret Name Params const { return TUSBAUDIO_##Name ? TUSBAUDIO_##Name Args : static_cast<Ret>(unbound); }
    TUSBAUDIO_ENTRY_POINTS(TUSBAUDIO_BINDER_MEMBER)
#undef TUSBAUDIO_BINDER_MEMBER

    void *dllHandle = nullptr;   // the loaded library, null when none
    uint32_t apiVersion = 0;     // major << 16 | minor; 0 when nothing is loaded

    // Introspection for logs and tests.
    static int entryPointCount();
    static const char *entryPointName(int index);      // "TUSBAUDIO_..."
    static uint32_t entryPointVersion(int index);      // 0: always bound
    bool isBound(const char *exportName) const;
    int boundEntryPointCount() const;

private:
    // Binds every entry point of one version group; 0, or the error code of
    // the first export that is missing.
    uint32_t bindGroup(uint32_t version);
    Loader &loader();

    std::unique_ptr<Loader> m_loader;
};

// The one binder of the program.
extern TUsbAudioApiDll gUsbAudioApi;
