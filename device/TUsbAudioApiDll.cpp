/*
 * Loads the USB audio driver's API library through a replaceable Loader and binds its exports into
 * the members the entry-point table declares. Load checks the file, loads it, binds the version-0
 * group, reads the API version, optionally runs the library's own version check, and then binds
 * each newer group the reported version reaches. A bind failure unloads everything, and Unload
 * releases the handle and nulls every member.
 */
#include "device/TUsbAudioApiDll.h"

#include "platform/DynamicLibrary.h"
#include "platform/RegistryKey.h"

#include <QDebug>
#include <cstring>

TUsbAudioApiDll gUsbAudioApi;

namespace {

struct EntryPoint
{
    const char *name;
    uint32_t version;
};

// Expanded from the same table as the members, so entry i names the i-th entry point in binding
// order and the rows of one version stay adjacent.
const EntryPoint kEntryPoints[] = {
#define TUSBAUDIO_ENTRY(version, Ret, Name, unbound, Params, Args) { "TUSBAUDIO_" #Name, version },
    TUSBAUDIO_ENTRY_POINTS(TUSBAUDIO_ENTRY)
#undef TUSBAUDIO_ENTRY
};
constexpr int kEntryPointCount = int(sizeof(kEntryPoints) / sizeof(kEntryPoints[0]));
static_assert(kEntryPointCount == 80, "the driver API has 80 entry points");

class DefaultLoader : public TUsbAudioApiDll::Loader
{
public:
    uint32_t fileStatus(const QString &path) override { return DynamicLibrary::fileStatus(path); }
    void *load(const QString &path, uint32_t *error) override
    {
        void *handle = DynamicLibrary::load(path, error);
        if (!handle)
            qWarning().noquote() << "driver API library not loaded:" << DynamicLibrary::lastErrorText();
        return handle;
    }
    void *resolve(void *handle, const char *name, uint32_t *error) override
    {
        return DynamicLibrary::resolve(handle, name, error);
    }
    void unload(void *handle) override { DynamicLibrary::unload(handle); }
};

} // namespace

TUsbAudioApiDll::~TUsbAudioApiDll()
{
    Unload();
}

void TUsbAudioApiDll::setLoader(std::unique_ptr<Loader> loader)
{
    // A replacement offered while a library is loaded is dropped, so the handle is always unloaded
    // by the loader that loaded it.
    if (dllHandle)
        return;
    m_loader = std::move(loader);
}

TUsbAudioApiDll::Loader &TUsbAudioApiDll::loader()
{
    // Created on first use, so a null passed to setLoader falls back to the default loader.
    if (!m_loader)
        m_loader = std::make_unique<DefaultLoader>();
    return *m_loader;
}

uint32_t TUsbAudioApiDll::LoadByClsid(const wchar_t *classId, bool checkVersion, uint32_t major, uint32_t minor)
{
    const RegistryKey classesRoot = RegistryKey::root(QStringLiteral("HKEY_CLASSES_ROOT"));
    RegistryKey clsidKey;
    RegistryKey classKey;
    RegistryKey serverKey;
    long status = clsidKey.Open(classesRoot, QStringLiteral("CLSID"), RegistryKey::KeyRead);
    if (status != RegistryKey::Success)
        return uint32_t(status);
    status = classKey.Open(clsidKey, classId ? QString::fromWCharArray(classId) : QString(), RegistryKey::KeyRead);
    if (status != RegistryKey::Success)
        return uint32_t(status);
    status = serverKey.Open(classKey, QStringLiteral("InprocServer32"), RegistryKey::KeyRead);
    if (status != RegistryKey::Success)
        return uint32_t(status);

    // 260 wide characters; the empty value name reads the key's default value.
    wchar_t path[260];
    status = serverKey.ReadString(QString(), path, 260);
    if (status != RegistryKey::Success)
        return uint32_t(status);
    return Load(path, checkVersion, major, minor);
}

uint32_t TUsbAudioApiDll::Load(const wchar_t *path, bool checkVersion, uint32_t major, uint32_t minor)
{
    if (dllHandle)
        return StatusAlreadyLoaded;

    const QString libraryPath = path ? QString::fromWCharArray(path) : QString();
    const uint32_t fileStatus = loader().fileStatus(libraryPath);
    // Only these two codes stop here; any other file status goes on to the load attempt, which
    // reports its own error.
    if (fileStatus == DynamicLibrary::ErrorFileNotFound || fileStatus == DynamicLibrary::ErrorPathNotFound)
        return StatusFileNotFound;

    uint32_t error = 0;
    void *handle = loader().load(libraryPath, &error);
    if (!handle)
        return error ? error : uint32_t(DynamicLibrary::ErrorModuleNotFound);
    dllHandle = handle;

    // Group 0 holds GetApiVersion and CheckApiVersion, which the next two steps call.
    error = bindGroup(0);
    if (error) {
        Unload();
        return error;
    }

    // Goes through the call operation, so an export resolved to a null address gives 0, whose
    // major is 0, and no newer group is bound.
    apiVersion = GetApiVersion();

    // On a failed check the library stays loaded with only group 0 bound, so another Load returns
    // StatusAlreadyLoaded until Unload is called.
    if (checkVersion && (!TUSBAUDIO_CheckApiVersion || !TUSBAUDIO_CheckApiVersion(major, minor)))
        return StatusVersionCheckFailed;

    if (TUSBAUDIO_API_VERSION_MAJOR(apiVersion) >= 5) {
        uint32_t previous = 0;
        for (const EntryPoint &entry : kEntryPoints) {
            // Version 0 is already bound, and a version equal to the previous row's means its
            // group was just handled; this holds only while each group's rows are adjacent.
            if (entry.version == 0 || entry.version == previous)
                continue;
            // Set before the range test, so a group newer than the library is skipped once rather
            // than per row. Example: apiVersion 0x50007 binds groups 0x50000 through 0x50007 and
            // leaves 0x50008, 0x50009 and 0x5000A null.
            previous = entry.version;
            if (apiVersion < entry.version)
                continue;
            error = bindGroup(entry.version);
            if (error) {
                Unload();
                return error;
            }
        }
    }
    return StatusSuccess;
}

void TUsbAudioApiDll::Unload()
{
    if (dllHandle)
        loader().unload(dllHandle);
    // Cleared even when nothing was loaded, so Unload can be called at any time.
    dllHandle = nullptr;
    apiVersion = 0;
#define TUSBAUDIO_CLEAR(version, Ret, Name, unbound, Params, Args) TUSBAUDIO_##Name = nullptr;
    TUSBAUDIO_ENTRY_POINTS(TUSBAUDIO_CLEAR)
#undef TUSBAUDIO_CLEAR
}

uint32_t TUsbAudioApiDll::bindGroup(uint32_t groupVersion)
{
#define TUSBAUDIO_BIND(version, Ret, Name, unbound, Params, Args) \
    if (version == groupVersion) { \
        uint32_t error = 0; \
        void *address = loader().resolve(dllHandle, "TUSBAUDIO_" #Name, &error); \
        if (!address && error) \
            return error; \
        TUSBAUDIO_##Name = reinterpret_cast<Name##_fn>(address); \
    }
    TUSBAUDIO_ENTRY_POINTS(TUSBAUDIO_BIND)
#undef TUSBAUDIO_BIND
    return 0;
}

int TUsbAudioApiDll::entryPointCount()
{
    return kEntryPointCount;
}

const char *TUsbAudioApiDll::entryPointName(int index)
{
    return (index >= 0 && index < kEntryPointCount) ? kEntryPoints[index].name : nullptr;
}

uint32_t TUsbAudioApiDll::entryPointVersion(int index)
{
    return (index >= 0 && index < kEntryPointCount) ? kEntryPoints[index].version : 0;
}

bool TUsbAudioApiDll::isBound(const char *exportName) const
{
#define TUSBAUDIO_IS_BOUND(version, Ret, Name, unbound, Params, Args) \
    if (std::strcmp(exportName, "TUSBAUDIO_" #Name) == 0) \
        return TUSBAUDIO_##Name != nullptr;
    // A null name matches nothing; otherwise the name is compared with each export name in table
    // order, and an unknown name gives false.
    if (exportName) {
        TUSBAUDIO_ENTRY_POINTS(TUSBAUDIO_IS_BOUND)
    }
#undef TUSBAUDIO_IS_BOUND
    return false;
}

int TUsbAudioApiDll::boundEntryPointCount() const
{
    int count = 0;
#define TUSBAUDIO_COUNT(version, Ret, Name, unbound, Params, Args) count += TUSBAUDIO_##Name ? 1 : 0;
    TUSBAUDIO_ENTRY_POINTS(TUSBAUDIO_COUNT)
#undef TUSBAUDIO_COUNT
    return count;
}
