#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotCsv.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIExpandedDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"
#include "wx_utility/gui/FileDialogFolders.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/make_shared.hpp>

#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cmath>

namespace TorviKastelworksWidgets
{

namespace plot_control_detail
{

// 0..1 to a byte: nearest, an exact half going down, low 8 bits.
unsigned char toByte(float component)
{
    const double scaled = static_cast<double>(component) * 255.0;
    if (!std::isfinite(scaled))
        return 0;
    const double clamped = std::clamp(scaled, -1.0e9, 1.0e9);
    const auto rounded = static_cast<long long>(std::ceil(clamped - 0.5));
    return static_cast<unsigned char>(rounded & 0xff);
}

wxColour toColour(const ci::math::vec4<float>& color)
{
    return wxColour(toByte(color.x), toByte(color.y), toByte(color.z), 255);
}

} // namespace plot_control_detail

PlotDescriptorGUIControl::PlotDescriptorGUIControl(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                                   const wxSize& size, long style, const wxString& name)
    : wxWindow(parent, id, position, size, style, name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PlotDescriptorGUIControl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &PlotDescriptorGUIControl::OnMouseLeftDown, this);
    Bind(wxEVT_MOTION, &PlotDescriptorGUIControl::OnMouseMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &PlotDescriptorGUIControl::OnMouseLeave, this);
}

PlotDescriptorGUIControl::~PlotDescriptorGUIControl()
{
    Unbind(wxEVT_PAINT, &PlotDescriptorGUIControl::OnPaint, this);
    Unbind(wxEVT_LEFT_DOWN, &PlotDescriptorGUIControl::OnMouseLeftDown, this);
    Unbind(wxEVT_MOTION, &PlotDescriptorGUIControl::OnMouseMotion, this);
    Unbind(wxEVT_LEAVE_WINDOW, &PlotDescriptorGUIControl::OnMouseLeave, this);
}

void PlotDescriptorGUIControl::setInput(const InputPtr& input)
{
    m_pInput = input;
    m_sampleValues.clear();
    m_samplePoints.clear();
}

void PlotDescriptorGUIControl::getExpandArrowInfo(const wxRect& client, int& size, int& centreX, int& centreY)
{
    size = std::max(3, std::min(client.width, client.height) / 30);
    centreX = client.x + client.width - 3 * (size / 2) - 1;
    centreY = client.y + 3 * (size / 2);
}

void PlotDescriptorGUIControl::getExportButtonInfo(wxDC* dc, wxString& label, wxPoint& position, wxSize& size,
                                                   int& margin) const
{
    label = wxGetTranslation("Export");
    if (dc != nullptr)
        m_exportTextSize = dc->GetTextExtent(label);
    size = m_exportTextSize;
    position = wxPoint(4, 4);
    margin = 2;
}

bool PlotDescriptorGUIControl::writeCSV(const wxString& path) const
{
    const PlotDescriptorGUIControlInput empty;
    const wxCharBuffer fileName = path.fn_str();
    if (fileName.data() == nullptr || fileName.length() == 0)
        return false;
    return writePlotCsv(m_pInput ? *m_pInput : empty, std::string(fileName.data(), fileName.length()));
}

void PlotDescriptorGUIControl::saveToCSV(const wxString& path) const
{
    if (!writeCSV(path))
        wxMessageBox(wxString::Format(wxGetTranslation("The file could not be written: %s"), path),
                     wxGetTranslation("Export"), wxOK | wxICON_ERROR,
                     const_cast<PlotDescriptorGUIControl*>(this));
}

void PlotDescriptorGUIControl::getTextExtent(wxDC* dc, const wxString& text, int& width, int& height)
{
    wxCoord w = 0;
    wxCoord h = 0;
    dc->GetTextExtent(text, &w, &h);
    width = w;
    height = h;
}

void PlotDescriptorGUIControl::render(wxDC* dc, const wxRect& rect, const InputPtr& input,
                                      const UnitsManagerPtr& unitsManager,
                                      const boost::shared_ptr<PlotDescriptorGUIControlPrecomputation>& result,
                                      bool cornerButtons)
{
    if (dc == nullptr || !input)
        return;
    using plot_control_detail::toColour;
    const int fh = input->m_iFontHeight;

    dc->SetBrush(*wxWHITE_BRUSH);
    dc->DrawRectangle(rect);
    dc->SetFont(wxFont(fh, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));

    PlotDescriptorGUIControlPrecomputation pre;
    precompute(
        input, unitsManager, rect,
        [dc](const wxString& text, int& w, int& h) { getTextExtent(dc, text, w, h); }, false, pre, 1.0,
        cornerButtons);
    if (result)
        *result = pre;

    const wxRect& full = pre.m_fullRect;
    const wxRect& plot = pre.m_plotRect;
    const wxRect& legend = pre.m_legendRect;

    dc->SetPen(*wxBLACK_PEN);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawRectangle(full);

    for (const PlotPlacedText& line : pre.m_titleLines)
        dc->DrawText(line.text, line.position);

    if (pre.hasMapping())
    {
        dc->SetClippingRegion(plot.x - 2, plot.y - 2, plot.width + 4, plot.height + 4);
        for (std::size_t i = 0; i < input->m_axisLegends.size(); ++i)
        {
            const PlotDescriptorGUIControlAxisLegend& axis = input->m_axisLegends[i];
            if (axis.m_axis != 0 && axis.m_axis != 1)
                continue;
            const wxColour colour = toColour(axis.m_color);
            dc->SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
            dc->SetTextForeground(colour);
            const wxPoint& a = pre.m_referencePoints[2 * i];
            const wxPoint& b = pre.m_referencePoints[2 * i + 1];
            dc->DrawLine(a, b);
            if (pre.m_referenceVisible[i])
                dc->DrawText(wxString(axis.getValue(unitsManager)), a.x, pre.m_referenceLabelY[i]);
        }

        dc->SetTextForeground(*wxBLACK);
        dc->SetPen(*wxBLACK_PEN);
        const int y0 = toPixel(toScreenY(0.0, plot, pre.m_offset.y, pre.m_scale.y, false));
        if (plot.y - 1 <= y0 && y0 <= plot.y + plot.height)
            dc->DrawLine(plot.x, y0, plot.x + plot.width, y0);
        const int x0 = toPixel(toScreenX(0.0, plot, pre.m_offset.x, pre.m_scale.x));
        if (plot.x - 1 <= x0 && x0 <= plot.x + plot.width)
            dc->DrawLine(x0, plot.y, x0, plot.y + plot.height);

        for (std::size_t c = 0; c < input->m_curves.size(); ++c)
        {
            const std::vector<wxPoint>& points = pre.m_curvePoints[c];
            if (points.empty())
                continue;
            dc->SetPen(wxPen(toColour(input->m_curves[c].m_color), 1, wxPENSTYLE_SOLID));
            if (points.size() == 1)
                dc->DrawPoint(points.front());
            else
                dc->DrawLines(static_cast<int>(points.size()), points.data());
        }
        dc->DestroyClippingRegion();

        dc->SetPen(*wxBLACK_PEN);
        dc->SetTextForeground(*wxBLACK);
        for (std::size_t i = 0; i + 1 < pre.m_tickMarks.size(); i += 2)
            dc->DrawLine(pre.m_tickMarks[i], pre.m_tickMarks[i + 1]);
        for (const PlotPlacedText& text : pre.m_axisTexts)
            dc->DrawText(text.text, text.position);

        for (std::size_t i = 0; i < input->m_values.size(); ++i)
        {
            const wxColour colour = toColour(input->m_values[i].m_color);
            dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            dc->SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
            const wxPoint& p = pre.m_valuePositions[i];
            dc->DrawRectangle(p.x - 1, p.y - 1, 2, 2);
            if (pre.m_valueVisible[i])
            {
                dc->SetTextForeground(*wxBLACK);
                dc->DrawText(pre.m_valueTexts[i], p.x, p.y);
            }
        }
    }

    dc->SetPen(*wxBLACK_PEN);
    dc->SetTextForeground(*wxBLACK);
    const int step = 3 * (fh / 2);
    int y = legend.y + step;
    for (const PlotDescriptorGUIControlLegend& entry : input->m_legends)
    {
        dc->SetBrush(wxBrush(toColour(entry.m_color), wxBRUSHSTYLE_SOLID));
        dc->DrawRectangle(legend.x + fh, y, fh, fh);
        dc->DrawText(wxString(entry.m_value), legend.x + 3 * fh, y - fh / 3);
        y += step;
    }
}

void PlotDescriptorGUIControl::OnPaint(wxPaintEvent& /*event*/)
{
    wxBufferedPaintDC dc(this, wxBUFFER_CLIENT_AREA);
    const wxRect client(GetClientAreaOrigin(), GetClientSize());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(client);
    const wxFont font = dc.GetFont();

    if (m_pInput)
    {
        auto layout = boost::make_shared<PlotDescriptorGUIControlPrecomputation>();
        render(&dc, client, m_pInput, m_pUnitsManager, layout, m_bExpandable);
        m_plotRect = layout->m_plotRect;
        m_offset = layout->m_offset;
        m_scale = layout->m_scale;

        dc.SetBrush(*wxBLACK_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        const int fh = m_pInput->m_iFontHeight;
        for (std::size_t i = 0; i < m_samplePoints.size() && i < m_sampleValues.size(); ++i)
        {
            const int x = toPixel(m_samplePoints[i].x);
            const int y = toPixel(m_samplePoints[i].y);
            dc.DrawRectangle(x - 1, y - 1, 2, 2);
            const wxString label(plotSampleText(*m_pInput, m_pUnitsManager, m_sampleValues[i].y));
            const wxSize extent = dc.GetTextExtent(label);
            dc.DrawText(label, std::min(x, client.x + client.width - 1 - extent.x), y - 3 * (fh / 2));
        }
    }
    else
    {
        m_plotRect = wxRect();
        m_offset = {};
        m_scale = {};
    }

    if (m_bExpandable)
    {
        int s = 0;
        int cx = 0;
        int cy = 0;
        getExpandArrowInfo(client, s, cx, cy);
        const int t = s / 3;
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(cx - t, cy, cx - s, cy);
        dc.DrawLine(cx + t, cy, cx + s, cy);
        dc.DrawLine(cx, cy - t, cx, cy - s);
        dc.DrawLine(cx, cy + t, cx, cy + s);
        dc.DrawLine(cx - s, cy, cx - s + t, cy - t);
        dc.DrawLine(cx - s, cy, cx - s + t, cy + t);
        dc.DrawLine(cx + s, cy, cx + s - t, cy - t);
        dc.DrawLine(cx + s, cy, cx + s - t, cy + t);
        dc.DrawLine(cx, cy - s, cx - t, cy - s + t);
        dc.DrawLine(cx, cy - s, cx + t, cy - s + t);
        dc.DrawLine(cx, cy + s, cx - t, cy + s - t);
        dc.DrawLine(cx, cy + s, cx + t, cy + s - t);

        wxString label;
        wxPoint p;
        wxSize size;
        int m = 0;
        getExportButtonInfo(&dc, label, p, size, m);
        dc.SetBrush(*wxLIGHT_GREY_BRUSH);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRectangle(p.x - m, p.y - m, size.x + 2 * m, size.y + 2 * m);
        dc.DrawText(label, p);
    }
    dc.SetFont(font);
}

void PlotDescriptorGUIControl::OnMouseMotion(wxMouseEvent& event)
{
    event.Skip();
    m_sampleValues.clear();
    m_samplePoints.clear();
    if (m_pInput)
    {
        const double worldX = toWorldX(event.GetX(), m_plotRect, m_offset.x, m_scale.x);
        sample(m_pInput, static_cast<float>(event.GetX()), static_cast<float>(worldX), m_plotRect, m_offset,
               m_scale, m_sampleValues, m_samplePoints, false);
    }
    Refresh(true);
}

void PlotDescriptorGUIControl::OnMouseLeave(wxMouseEvent& event)
{
    m_sampleValues.clear();
    m_samplePoints.clear();
    Refresh(true);
    event.Skip();
}

void PlotDescriptorGUIControl::OnMouseLeftDown(wxMouseEvent& event)
{
    event.Skip();
    if (!m_bExpandable)
        return;
    const wxRect client(GetClientAreaOrigin(), GetClientSize());
    int s = 0;
    int cx = 0;
    int cy = 0;
    getExpandArrowInfo(client, s, cx, cy);
    const int x = event.GetX();
    const int y = event.GetY();
    if (cx - s <= x && x <= cx + s && cy - s <= y && y <= cy + s)
    {
        PlotDescriptorGUIExpandedDlg dialog(this, m_pInput, m_pUnitsManager, wxID_ANY,
                                            wxGetTranslation("Plot"), wxDefaultPosition, wxDefaultSize,
                                            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        ci::wx::PlacementHold placement(dialog);
        placement.place(besideOwningPanel(*this, dialog.GetSize()));
        dialog.ShowModal();
        return;
    }
    wxString label;
    wxPoint p;
    wxSize size;
    int m = 0;
    getExportButtonInfo(nullptr, label, p, size, m);
    if (p.x - m <= x && x <= p.x + size.x + m && p.y - m <= y && y <= p.y + size.y + m)
    {
        wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                            "csv files (*.csv)|*.csv", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::table) == wxID_OK)
            saveToCSV(dialog.GetPath());
    }
}

} // namespace TorviKastelworksWidgets
