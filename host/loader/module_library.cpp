#include "host/loader/module_library.h"

#include "host/core/class_directory.h"
#include "host/core/param_block.h"
#include "host/library/elf_image.h"
#include "host/library/module_image_check.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>

namespace {

std::string VersionText(ULONG version) {
    char text[96];
    std::snprintf(text, sizeof text, "host release %u, API %u, SDK revision %u (0x%08X)",
                  LibVersionRelease(version), LibVersionApi(version),
                  LibVersionSdkRevision(version), version);
    return text;
}

std::string DescribeClass(ClassDesc* desc) {
    const TCHAR* name = desc->ClassName();
    return std::string("class \"") + (name ? name : "") + "\" " + desc->ClassID().ToString();
}

std::string LastDlError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

// The address of export `name`, provided the module itself defines it: dlsym on a library
// handle also searches the libraries it depends on.
template <class Proc>
Proc OwnExport(void* handle, const link_map* own, const char* name) {
    void* address = dlsym(handle, name);
    Dl_info info{};
    link_map* where = nullptr;
    if (!address || !dladdr1(address, &info, reinterpret_cast<void**>(&where), RTLD_DL_LINKMAP) ||
        where != own)
        return nullptr;
    return reinterpret_cast<Proc>(address);
}

// The first parameter of an object of `desc`'s class that its object gives no name, or -1.
// Parameter names come from the module's string table as class names do, but only an object
// can be asked for them: one is made for the question and freed.
int FirstUnnamedParameter(ClassDesc* desc) {
    auto* object = static_cast<ReferenceTarget*>(desc->Create(FALSE));
    if (!object) return -1;
    int unnamed = -1;
    for (int r = 0; r < object->NumRefs() && unnamed < 0; ++r)
        if (auto* block = dynamic_cast<IParamBlock*>(object->GetReference(r)))
            for (int i = 0; i < block->NumParams() && unnamed < 0; ++i)
                if (block->GetParamName(i).isNull()) unnamed = i;
    object->DeleteThis();
    return unnamed;
}

} // namespace

ModuleLoad ModuleLibrary::Load(const std::string& path) {
    ModuleLoad load;
    // Without a slash the dynamic linker would search the library path instead.
    std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
    if (void* already = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
        dlclose(already);
        load.error = "cannot load " + path + ": it is already loaded";
        return load;
    }
    dlerror(); // the probe above leaves "not loaded" behind
    // The system loader trusts the file: a segment past its end maps pages that fault when
    // touched, inside the loader or later, so the file is checked whole before it is opened.
    std::vector<char> image;
    std::string reason;
    if (!ReadElfFile(path, image, reason)) {
        load.error = "cannot open " + path + ": " + reason;
        return load;
    }
    if (reason = CheckModuleImage(image.data(), image.size()); !reason.empty()) {
        load.error = "cannot load " + path + ": " + reason;
        return load;
    }
    image = {};
    void* handle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        load.error = "cannot open " + path + ": " + LastDlError();
        return load;
    }
    std::unique_ptr<ModuleLibrary> library(new ModuleLibrary);
    library->path = path;
    library->handle = handle;

    link_map* own = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0 || !own) {
        load.error = "cannot load " + path + ": " + LastDlError();
        return load;
    }
    auto dllMain = OwnExport<DllMainProc>(handle, own, "DllMain");
    auto libVersion = OwnExport<LibVersionProc>(handle, own, "LibVersion");
    auto libDescription = OwnExport<LibDescriptionProc>(handle, own, "LibDescription");
    auto libNumberClasses = OwnExport<LibNumberClassesProc>(handle, own, "LibNumberClasses");
    auto libClassDesc = OwnExport<LibClassDescProc>(handle, own, "LibClassDesc");
    const char* missing = !dllMain            ? "DllMain"
                          : !libVersion       ? "LibVersion"
                          : !libDescription   ? "LibDescription"
                          : !libNumberClasses ? "LibNumberClasses"
                          : !libClassDesc     ? "LibClassDesc"
                                              : nullptr;
    if (missing) {
        load.error = "cannot load " + path + ": it does not export " + missing;
        return load;
    }
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(libVersion), &info);
    library->instance = static_cast<HINSTANCE>(info.dli_fbase);

    if (!dllMain(library->instance, DLL_PROCESS_ATTACH, nullptr)) {
        dllMain(library->instance, DLL_PROCESS_DETACH, nullptr);
        load.error = "cannot load " + path + ": its entry point refused to start";
        return load;
    }
    // From here on the module is started, so the destructor also stops it.
    library->dllMain = dllMain;

    library->version = libVersion();
    if (LibVersionApi(library->version) != HOST_API_NUMBER) {
        load.error = "cannot load " + path + ": it was built for " + VersionText(library->version) +
                     ", this host is " + VersionText(HOST_LIB_VERSION);
        return load;
    }
    const TCHAR* description = libDescription();
    library->description = description ? description : "";

    int count = libNumberClasses();
    if (count < 0) {
        load.error = "cannot load " + path + ": it reports " + std::to_string(count) + " classes";
        return load;
    }
    for (int i = 0; i < count; ++i) {
        ClassDesc* desc = libClassDesc(i);
        if (!desc) {
            load.warnings.push_back(path + ": class " + std::to_string(i) +
                                    " has no descriptor; skipped");
            continue;
        }
        // Names come from the module's string table: one that is missing says the module's
        // resources are not what its code expects, so its other texts are missing too.
        const TCHAR* name = desc->ClassName();
        if (!name || !*name) {
            load.error = "cannot load " + path + ": class " + std::to_string(i) + " " +
                         desc->ClassID().ToString() +
                         " has no name (its string resources are missing)";
            return load;
        }
        if (int unnamed = FirstUnnamedParameter(desc); unnamed >= 0) {
            load.error = "cannot load " + path + ": " + DescribeClass(desc) + ": parameter " +
                         std::to_string(unnamed) +
                         " has no name (its string resources are missing)";
            return load;
        }
        library->classes.push_back(desc);
    }
    ClassDirectory& directory = GetClassDirectory();
    for (ClassDesc* desc : library->classes) {
        if (directory.AddClass(desc, library.get()) == CLASS_ADDED)
            library->registered.push_back(desc);
        else
            load.warnings.push_back(path + ": " + DescribeClass(desc) +
                                    " is already registered; skipped");
    }
    load.library = std::move(library);
    return load;
}

ModuleLibrary::~ModuleLibrary() {
    GetClassDirectory().RemoveClasses(this);
    if (dllMain) dllMain(instance, DLL_PROCESS_DETACH, nullptr);
    if (handle) dlclose(handle);
}
