#pragma once

// The exchange folder that Edilclima and this program share, and the files
// this program leaves there ("Pallidor*.png" and "Pallidor.mlx").
//
// Nothing in this edition writes into the folder; whatever writes a file
// there goes through Veltrin::ReplacingFile (app/ReplacingFile.h), so that
// Edilclima never reads a half-written file.

#include <string>
#include <vector>

namespace Veltrin
{

// The exchange folder (UTF-8), empty until set at start-up. Read and written
// on the GUI thread only, so it has no lock.
extern std::string g_edilclimaPath;

void setEdilclimaPath(const std::string& path);
// Always empty on this platform.
std::string getEdilclimaLocalParentPath();
// The exchange folder; without one the relative fallback name "\Pallidor",
// which no listing or clearing uses.
std::string getEdilclimaLocalPath();

// The program's exchange files anywhere under the set folder, subfolders and
// hidden entries included, "Pallidor*.png" first; true when there is one.
// Directory links are not followed, so the walk never leaves the folder; a
// matching link is listed as itself. A folder that cannot be read is skipped
// with an error-log line. Nothing is listed while no folder is set.
bool getEdilclimaExportFiles(std::vector<std::string>& files);
// Removes the listed files (a link as a link, never its target); a file that
// cannot be removed is written to the error log and the others still go.
void clearEdilclimaExportFiles();

// Edilclima installs only on Windows: false here, without looking at the disk.
bool edilclimaInstalled();

} // namespace Veltrin
