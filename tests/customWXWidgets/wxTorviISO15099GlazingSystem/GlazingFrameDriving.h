#pragma once

// The glazing system window driven as a user drives it, for its tests: grid
// cells edited through their cell editors, cells clicked, the parameter
// panel's fields typed into and its choice picked.

#include "../wxTorviParamsPanel/TypeChoiceInput.h"

#include "GuiTestEnvironment.h"

#include "wxTorviFieldNotice/FieldNumberText.h"
#include "LayoutColours.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemFrame.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ChoiceDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glazing_frame_test
{

namespace hc = ci::heat_conduction_2d;
using TorviKastelworksWidgets::TorviISO15099GlazingSystemFrame;

// The theme as the application sets it: every colour given.
inline boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> themedLayout()
{
    auto layout = ci::test::themedLayout(wxColour(90, 92, 94));
    layout->m_backgroundColor = wxColour(30, 32, 34);
    layout->m_foregroundColor = wxColour(230, 231, 232);
    return layout;
}

// A shown frame with the SI unit set and a callback that keeps every
// material sent; destroyed with the fixture.
struct ShownFrame
{
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> layout = themedLayout();
    std::vector<hc::Material> materials;
    TorviISO15099GlazingSystemFrame* frame = nullptr;

    explicit ShownFrame(const boost::shared_ptr<hc::ISO15099GlazingSystem>& system = {},
                        bool withCallback = true, const std::wstring& database = L"")
    {
        units->setCurrentUnitsSet(L"SI");
        TorviISO15099GlazingSystemFrame::MaterialCallback callback;
        if (withCallback)
            callback = [this](const hc::Material& m) { materials.push_back(m); };
        frame = new TorviISO15099GlazingSystemFrame(nullptr, system, units, layout, database, callback);
        frame->Show();
        ci::test::processPendingEvents();
    }
    ~ShownFrame()
    {
        frame->Destroy();
        ci::test::processPendingEvents();
    }
    ShownFrame(const ShownFrame&) = delete;
    ShownFrame& operator=(const ShownFrame&) = delete;

    wxGrid& grid() const { return *frame->getInputGrid(); }
    hc::ISO15099GlazingSystem& system() const { return *frame->getGlazingSystem(); }
    wxString cell(int row, int col) const { return grid().GetCellValue(row, col); }
    std::optional<double> number(int row, int col) const
    {
        return TorviKastelworksWidgets::parseFieldNumber(cell(row, col));
    }
};

// The cell's editor opened, `type` acting on its control as the user does,
// and the edit ended as a click elsewhere ends it; then the queued work.
inline void editCell(wxGrid& grid, int row, int col, const std::function<void(wxWindow&)>& type)
{
    grid.SetGridCursor(row, col);
    ASSERT_TRUE(grid.CanEnableCellControl()) << "row " << row << " col " << col;
    grid.EnableCellEditControl();
    wxGridCellEditor* editor = grid.GetCellEditor(row, col);
    ASSERT_NE(editor->GetWindow(), nullptr);
    type(*editor->GetWindow());
    editor->DecRef();
    // Leaving the cell saves the edit, as Enter or a click elsewhere does.
    grid.DisableCellEditControl();
    ci::test::processPendingEvents();
}

inline void typeCell(wxGrid& grid, int row, int col, const wxString& text)
{
    editCell(grid, row, col,
             [&](wxWindow& control) { dynamic_cast<wxTextCtrl&>(control).ChangeValue(text); });
}

inline void chooseCell(wxGrid& grid, int row, int col, const wxString& entry)
{
    editCell(grid, row, col,
             [&](wxWindow& control)
             {
                 auto& combo = dynamic_cast<wxComboBox&>(control);
                 const int index = combo.FindString(entry);
                 ASSERT_NE(index, wxNOT_FOUND) << entry;
                 combo.SetSelection(index);
             });
}

inline void clickCell(wxGrid& grid, int row, int col)
{
    wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, row, col);
    grid.ProcessWindowEvent(click);
    ci::test::processPendingEvents();
}

// A value typed into the panel's field of `bind` and the field left.
inline void typeParameter(TorviISO15099GlazingSystemFrame& frame, const std::string& bind,
                          const wxString& text)
{
    const auto& controls = frame.getParamsPanel()->getControls();
    const auto it = controls.find(bind);
    ASSERT_NE(it, controls.end()) << bind;
    auto* control = dynamic_cast<TorviKastelworksWidgets::StringDescriptorGUI*>(it->second.get());
    ASSERT_NE(control, nullptr);
    wxTextCtrl& field = *control->getTextCtrl();
    field.ChangeValue(text);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field.GetId());
    lost.SetEventObject(&field);
    field.ProcessWindowEvent(lost);
    ci::test::processPendingEvents();
}

inline void chooseEnvironment(TorviISO15099GlazingSystemFrame& frame, int index)
{
    const auto& controls = frame.getParamsPanel()->getControls();
    const auto it = controls.find("environment");
    ASSERT_NE(it, controls.end());
    auto* control = dynamic_cast<TorviKastelworksWidgets::ChoiceDescriptorGUI*>(it->second.get());
    ASSERT_NE(control, nullptr);
    ci::test::chooseEntry(control->getListControl(), index);
    ci::test::processPendingEvents();
}

inline std::string environmentShown(const TorviISO15099GlazingSystemFrame& frame)
{
    std::string key;
    ci::get_param("environment", frame.getParamsPanel()->getParameters(false), key);
    return key;
}

} // namespace glazing_frame_test
