#pragma once

#include <string>
#include <vector>

// Finds and opens the two math libraries of the application. They are loaded
// by absolute path only, from the application's own library folder: never by
// bare name through the loader's search path and never from the current folder.
namespace torvi
{

// The folders searched, in order: the installed layout relative to the running
// executable (<executable folder>/../lib/veltrin), then, only for an
// executable inside the build tree, the folder the build wrote the libraries
// to. Duplicates are removed; every entry is absolute; an executable folder
// that is unknown or relative gives no folder.
std::vector<std::string> mathLibraryFolders();

// The same for a given executable folder (absolute), as used by mathLibraryFolders.
std::vector<std::string> mathLibraryFoldersFor(const std::string& executableFolder);

// Opens `fileName` from the first folder that holds it, with lazy binding; the
// handle is never closed. On failure throws a `const char*` naming every file
// looked for, or the loader's own message when the file exists but cannot be
// loaded. The text stays valid until the next failed open on the same thread.
void* openMathLibrary(const char* fileName, const std::vector<std::string>& folders);

// One entry of a routine table: the exported name and where its address goes.
struct EntryPoint
{
    const char* name;
    void (*store)(void* address);
};

// Looks the entries up in `handle` in order, storing each result (null or not)
// before testing it; throws the name of the first missing one as a `const char*`
// and makes no further look-ups.
void resolveEntryPoints(void* handle, const EntryPoint* begin, const EntryPoint* end);

} // namespace torvi
