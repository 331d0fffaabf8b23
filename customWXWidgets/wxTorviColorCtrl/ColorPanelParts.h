#pragma once

#include "ColorRules.h"

#include <wx/panel.h>

#include <list>

namespace TorviKastelworksWidgets
{

// The hue ring with the saturation/value square of its parent colour panel,
// which it paints from; the panel handles its mouse.
class ColorWheelPanel : public wxPanel
{
public:
    ColorWheelPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

private:
    void OnPaint(wxPaintEvent& event);
};

// A row of colour cells over a list that the parent panel owns, oldest or
// first entry at the left.
class ColorListPanel : public wxPanel
{
public:
    ColorListPanel(const std::list<color::Rgb>* colors, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                   const wxSize& size, long style);

    const std::list<color::Rgb>& colors() const { return *m_pColors; }

private:
    void OnPaint(wxPaintEvent& event);

    const std::list<color::Rgb>* m_pColors;
};

} // namespace TorviKastelworksWidgets
