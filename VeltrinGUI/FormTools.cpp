/*
 * Fills a tool bar from a table of `FormTool` entries and, from such a table, works out how its
 * separators group the tools.
 */
#include "FormTools.h"

#include "FormResources.h"

#include <wx/aui/auibar.h>

namespace Veltrin
{

void addFormTools(wxAuiToolBar& toolBar, const FormTool* tools, std::size_t count, int iconSize)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const FormTool& tool = tools[i];
        if (tool.kind == wxITEM_SEPARATOR)
        {
            toolBar.AddSeparator();
            continue;
        }
        // A null label is treated like an empty one.
        const wxString label = (tool.label && *tool.label) ? translated(tool.label) : wxString();
        toolBar.AddTool(tool.id, label, formBitmap(tool.bitmap, wxSize(iconSize, iconSize)), wxNullBitmap,
                        tool.kind, translated(tool.tooltip), wxEmptyString, nullptr);
    }
    toolBar.Realize();
}

std::vector<int> toolGroupSizes(const FormTool* tools, std::size_t count)
{
    std::vector<int> groups;
    bool open = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (tools[i].kind == wxITEM_SEPARATOR)
        {
            open = false;
            continue;
        }
        // A group starts at the first tool after a separator, so leading, trailing or doubled
        // separators add no zero: tool, tool, separator, separator, tool gives {2, 1}.
        if (!open)
            groups.push_back(0);
        open = true;
        ++groups.back();
    }
    return groups;
}

} // namespace Veltrin
