#pragma once

#include <wx/defs.h>

#include <cstddef>
#include <vector>

class wxAuiToolBar;

namespace Veltrin
{

// One entry of a form's tool bar. A separator has id 0 and kind
// wxITEM_SEPARATOR. An empty label stays empty (it is not a translation key);
// any other label and the tooltip are English keys.
struct FormTool
{
    int id;
    const char* label;
    const char* bitmap;
    wxItemKind kind;
    const char* tooltip;
};

// Adds the tools in order, each with its picture (of `iconSize` pixels when the
// file is missing), no disabled picture, the tooltip as short help and an empty
// long help; realises the tool bar.
void addFormTools(wxAuiToolBar& toolBar, const FormTool* tools, std::size_t count, int iconSize);

// The number of tools in each run between separators, left to right.
std::vector<int> toolGroupSizes(const FormTool* tools, std::size_t count);

} // namespace Veltrin
