#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "math/vec2.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterTraversal.h"
#include "parameter/Parameters.h"

#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace TorviKastelworksWidgets
{

namespace
{

// Widgets start above the panel's visible area; the sizer places them.
const wxPoint offScreen(0, -100);

// A list of exactly two ints, the third stored form of sizes and spans.
bool getIntPair(const ci::ParameterMap& descriptor, const char* key, int& first, int& second)
{
    const std::vector<boost::any>* list = nullptr;
    if (!ci::get_param(key, descriptor, list) || list->size() != 2)
        return false;
    const int* a = boost::any_cast<int>(&(*list)[0]);
    const int* b = boost::any_cast<int>(&(*list)[1]);
    if (a == nullptr || b == nullptr)
        return false;
    first = *a;
    second = *b;
    return true;
}

int scaled(int pixels, double scale)
{
    return pixels == -1 ? -1 : static_cast<int>(pixels * scale);
}

} // namespace

bool addLabel(const ci::ParameterMap& descriptor, const boost::shared_ptr<TorviGraphicLayout>& layout,
              wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row, int col,
              bool alignRight, bool centreHorizontally, int colSpan, wxStaticText** label, bool addToSizer)
{
    std::wstring name;
    ci::get_param("name", descriptor, name);
    if (name.empty())
        return false;
    std::wstring tooltip;
    ci::get_param("tooltip", descriptor, tooltip);
    wxSize size;
    getSize(descriptor, "label_size", size, layout);

    auto* text = new wxStaticText(parent, wxID_ANY, name, offScreen, size, alignRight ? wxALIGN_RIGHT : 0,
                                  "staticText");
    text->SetToolTip(tooltip);
    if (addToSizer)
    {
        int flags = wxALIGN_CENTER_VERTICAL | wxALL;
        if (alignRight)
            flags |= wxALIGN_RIGHT;
        if (centreHorizontally)
            flags |= wxALIGN_CENTER_HORIZONTAL;
        sizer->Add(text, wxGBPosition(row, col), wxGBSpan(1, colSpan > 0 ? colSpan : 1), flags, style.border);
    }
    if (layout)
        text->SetForegroundColour(layout->m_labelForegroundColor);
    if (label != nullptr)
        *label = text;
    return true;
}

void getSize(const ci::ParameterMap& descriptor, const std::string& key, wxSize& size,
             const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    size = wxDefaultSize;
    const char* k = key.c_str();
    wxSize stored;
    ci::math::vec2<int> vector;
    int width = 0;
    int height = 0;
    if (ci::get_param(k, descriptor, stored))
        size = stored;
    else if (ci::get_param(k, descriptor, vector))
        size = wxSize(vector.x, vector.y);
    else if (getIntPair(descriptor, k, width, height))
        size = wxSize(width, height);

    if (layout)
    {
        const double scale = layout->contentRescale();
        size = wxSize(scaled(size.x, scale), scaled(size.y, scale));
    }
}

wxTextCtrl* addTextControl(const ci::ParameterMap& descriptor, const boost::shared_ptr<TorviGraphicLayout>& layout,
                           wxWindow* parent, wxGridBagSizer* sizer, const ParamDescriptorGUIStyle& style, int row,
                           int col, bool keepWidth, bool setTooltip, bool addToSizer)
{
    std::wstring tooltip;
    ci::get_param("tooltip", descriptor, tooltip);
    wxSize size;
    getSize(descriptor, "size", size, layout);
    if (!keepWidth)
        size.x = -1;
    bool readOnly = false;
    ci::get_param("read_only", descriptor, readOnly);

    bool password = false;
    ci::get_param("password", descriptor, password);

    // A masked field is always single-line: the toolkit cannot mask a
    // multi-line one.
    long windowStyle = size.y > 50 && !password ? wxTE_MULTILINE : (wxTE_RIGHT | wxTE_PROCESS_ENTER);
    if (password)
        windowStyle |= wxTE_PASSWORD;

    wxTextCtrl* field = nullptr;
    wxWindow* cell = nullptr;
    if (ParamDescriptorGUI::m_bUseCustomControls && layout)
    {
        TorviTextCtrl* themed = nullptr;
        wxPanel* holder = layout->createTorviTextCtrl(parent, &themed, windowStyle, size);
        holder->Move(offScreen);
        field = themed;
        cell = holder;
    }
    else
    {
        field = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, offScreen, size, windowStyle, wxDefaultValidator,
                               "text");
        cell = field;
    }
    if (setTooltip)
        field->SetToolTip(tooltip);
    field->SetEditable(!readOnly);
    if (addToSizer)
        sizer->Add(cell, wxGBPosition(row, col), wxGBSpan(1, 1), wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL,
                   style.border);
    return field;
}

const std::vector<ci::ParameterMap>& getSubDescriptors(const ci::ParameterMap& descriptor,
                                                       std::vector<ci::ParameterMap>& storage)
{
    const ci::ParameterMapVector subDescriptors = ci::getParameterSubDefinitions(descriptor);
    if (subDescriptors.mapVector() != nullptr)
        return *subDescriptors.mapVector();
    if (subDescriptors.anyVector() != nullptr)
        ci::copy(*subDescriptors.anyVector(), storage);
    return storage;
}

void getSpan(const ci::ParameterMap& descriptor, wxGBSpan& span)
{
    wxGBSpan stored;
    if (ci::get_param("span", descriptor, stored))
    {
        span = stored;
        return;
    }
    ci::math::vec2<int> vector;
    int rows = 0;
    int cols = 0;
    if (ci::get_param("span", descriptor, vector))
    {
        rows = vector.x;
        cols = vector.y;
    }
    else if (!getIntPair(descriptor, "span", rows, cols))
        return;
    if (rows > 0)
        span.SetRowspan(rows);
    if (cols > 0)
        span.SetColspan(cols);
}

} // namespace TorviKastelworksWidgets
