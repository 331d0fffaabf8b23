#pragma once

// The fixed tables and choices of building the main window that need no
// window: the start-up load an input file leads to, the pixel format asked of
// the canvas, the tab pages with their bitmaps and the bitmap names the
// graphic layout reloads the tool bar's and the snap buttons' pictures from.
// The initializer applies them; the tests check them as tables.

#include <wx/string.h>

#include <array>
#include <cstddef>

namespace Veltrin
{

// What the start-up does with the input file of the command line.
enum class StartupLoad
{
    BatchScript,     // run in the script console; nothing else is scheduled
    ProjectFile,     // opened as a project, then the start-up checks
    TemplateChooser, // the template dialog from the event loop, then the checks
    DefaultTemplate  // the default template at once, then the checks
};

// A name ending in ".py" (compared as it stands: "x.PY" is a project file)
// is a batch script; any other non-empty name a project file; without one
// `templateSelection` ("gui"/"startup_template_selection") decides.
StartupLoad startupLoad(const wxString& inputFile, bool templateSelection);

// The pixel format of the canvas: flags 3 (double buffer and multisampling)
// when the settings ask for samples, 1 (double buffer) otherwise; 24 depth bits.
struct GLCanvasRequest
{
    long flags = 1;
    int depthBits = 24;
    int samples = 0;
};
GLCanvasRequest glCanvasRequest(int samples);

// One tab page: its window id, where it is inserted (an index past the page
// count appends, leaving index 3 to the 3D window's structure page), the
// bitmap it is shown with and the one the graphic layout reloads it from.
struct TabPageBitmaps
{
    int windowId;
    std::size_t insertIndex;
    const char* bitmap;
    const char* originalBitmap;
};
const std::array<TabPageBitmaps, 5>& tabPageBitmaps();

// A tool of the main tool bar and the bitmap it is reloaded from.
struct ToolBitmap
{
    int toolId;
    const char* originalBitmap;
};
const std::array<ToolBitmap, 26>& toolBitmaps();

// The snap buttons' bitmaps: grid, axes, vertices.
struct SnapButtonBitmaps
{
    const char* grid;
    const char* axes;
    const char* vertices;
};
const SnapButtonBitmaps& snapButtonBitmaps();

// The key under which tab pages, tools and buttons name their bitmap file.
extern const char* const originalBitmapKey;

} // namespace Veltrin
