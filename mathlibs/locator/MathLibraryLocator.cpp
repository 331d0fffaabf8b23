#include "torvi/MathLibraryLocator.h"

#include <dlfcn.h>

#include <filesystem>
#include <iterator>
#include <system_error>

#ifndef VELTRIN_MATHLIB_BUILD_DIR
#error "VELTRIN_MATHLIB_BUILD_DIR must name the folder the build writes the math libraries to"
#endif
#ifndef VELTRIN_BUILD_TREE_DIR
#error "VELTRIN_BUILD_TREE_DIR must name the build tree whose binaries may use VELTRIN_MATHLIB_BUILD_DIR"
#endif
#ifndef VELTRIN_MATHLIB_INSTALL_RELDIR
#error "VELTRIN_MATHLIB_INSTALL_RELDIR must give the library folder relative to the installed executable"
#endif

namespace torvi
{

namespace
{

namespace fs = std::filesystem;

std::string executableFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute())
        return {};
    return executable.parent_path().string();
}

// True when `folder` is `tree` or lies below it (both absolute; symbolic links
// of the tree resolved, as /proc/self/exe gives the executable's real path).
bool isWithin(const fs::path& folder, const fs::path& tree)
{
    std::error_code error;
    fs::path resolvedTree = fs::weakly_canonical(tree, error);
    if (error)
        resolvedTree = tree;
    const fs::path normalTree = resolvedTree.lexically_normal();
    const fs::path normalFolder = folder.lexically_normal();
    auto t = normalTree.begin();
    auto f = normalFolder.begin();
    for (; t != normalTree.end(); ++t, ++f)
    {
        if (t->empty() && std::next(t) == normalTree.end())
            break; // the trailing separator of a folder path
        if (f == normalFolder.end() || *f != *t)
            return false;
    }
    return true;
}

// The text thrown by a failed open must outlive the throw; one per thread keeps
// concurrent loads (tests) from overwriting each other's message.
thread_local std::string t_openFailure;

} // namespace

std::vector<std::string> mathLibraryFoldersFor(const std::string& folderOfExecutable)
{
    std::vector<std::string> folders;
    const auto add = [&folders](const fs::path& folder)
    {
        if (!folder.is_absolute())
            return;
        const std::string text = folder.lexically_normal().string();
        for (const std::string& known : folders)
            if (known == text)
                return;
        folders.push_back(text);
    };
    const fs::path executableFolder(folderOfExecutable);
    if (!executableFolder.is_absolute())
        return folders;
    add(executableFolder / VELTRIN_MATHLIB_INSTALL_RELDIR);
    // The folder the build wrote the libraries to serves only binaries that
    // run from that build tree: an installed program never reaches back into
    // a build folder, which may hold other versions or be gone.
    if (isWithin(executableFolder, fs::path(VELTRIN_BUILD_TREE_DIR)))
        add(fs::path(VELTRIN_MATHLIB_BUILD_DIR));
    return folders;
}

std::vector<std::string> mathLibraryFolders()
{
    return mathLibraryFoldersFor(executableFolder());
}

void* openMathLibrary(const char* fileName, const std::vector<std::string>& folders)
{
    std::string lookedFor;
    for (const std::string& folder : folders)
    {
        const fs::path path = fs::path(folder) / fileName;
        if (!path.is_absolute())
            continue;
        std::error_code error;
        if (fs::is_regular_file(path, error))
        {
            if (void* handle = dlopen(path.c_str(), RTLD_LAZY))
                return handle;
            const char* reason = dlerror();
            t_openFailure = reason ? std::string(reason) : path.string() + ": cannot be loaded";
            throw static_cast<const char*>(t_openFailure.c_str());
        }
        if (!lookedFor.empty())
            lookedFor += " or ";
        lookedFor += path.string();
    }
    t_openFailure = lookedFor.empty() ? std::string(fileName) + " (no library folder is known)"
                                      : lookedFor + " (not found)";
    throw static_cast<const char*>(t_openFailure.c_str());
}

void resolveEntryPoints(void* handle, const EntryPoint* begin, const EntryPoint* end)
{
    for (const EntryPoint* entry = begin; entry != end; ++entry)
    {
        void* const address = dlsym(handle, entry->name);
        entry->store(address);
        if (!address)
            throw entry->name;
    }
}

} // namespace torvi
