#pragma once

#include <wx/grid.h>

namespace TorviKastelworksWidgets
{

// A grid that stretches its columns over the width it is given, in
// proportion to what each needs; the last column takes the rest.
class ZEZFlexGrid : public wxGrid
{
public:
    explicit ZEZFlexGrid(wxWindow* parent);

private:
    void OnSize(wxSizeEvent& event);
};

} // namespace TorviKastelworksWidgets
