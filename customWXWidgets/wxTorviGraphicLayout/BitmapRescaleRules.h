#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <optional>
#include <vector>

// The naming and size rules of bitmap rescaling, apart from any file or
// window: which size a file name claims, which size a bitmap is brought to and
// which pre-sized file stands for it.
namespace TorviKastelworksWidgets::rescale
{

// The size a file name carries as "_<width>x<height>" before its extension
// ("tool_24x24.png" carries 24 x 24); none when the part after the last "_"
// (the whole name without one) is not of that form.
std::optional<wxSize> sizeInName(const wxString& fileName);

// round(size * scale) per side, halves away from zero.
wxSize targetSize(const wxSize& nominal, double scale);

// The file that holds the bitmap drawn at `target`: the name without its size
// part (or without its extension when it carries no size), "_<w>x<h>", and
// the extension: "tool_24x24.png" at 48 x 48 gives "tool_48x48.png",
// "icon_big.png" gives "icon_big_48x48.png".
wxString preSizedFileName(const wxString& fileName, const wxSize& target);

// A bitmap folder as it is stored: without one trailing "/".
wxString folderKey(const wxString& folder);

// The paths at which a bitmap named `name` is looked for, in folder order:
// each folder, "/", and the part of `name` after its last "/".
std::vector<wxString> candidatePaths(const std::vector<wxString>& folders, const wxString& name);

} // namespace TorviKastelworksWidgets::rescale
