// Every kind of number field a user types into, on real windows: a text
// without a number, a number below the field's lowest value and one above its
// highest give the value the field has always stored (the default or the
// value it held, the limit), and the field now says so: it is marked, its
// tooltip holds the notice and the window above it hears the notice for the
// status bar; a value taken as typed clears the mark. The kinds live in
// several libraries of the widget layer; this executable links them all.

#include "../StatusNotice.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"

#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviISOGasMixture/TorviISOGasMixtureChoiceDlg.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatVecDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/NumericDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"
#include "parameter/ParameterMap.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace typed_value_notice_kinds_test
{

using ci::ParameterMap;
using namespace TorviKastelworksWidgets;
using Vec2 = ci::math::vec2<float>;

const wxColour warning(200, 110, 0);

// Sends the focus loss by hand, so the field takes its text whether or not the window really had
// the focus. The handlers run before ProcessWindowEvent() returns; the pump after it delivers
// whatever they posted.
void leave(wxWindow& field)
{
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field.GetId());
    lost.SetEventObject(&field);
    field.ProcessWindowEvent(lost);
    ci::test::processPendingEvents();
}

// One field of one kind, as a user reaches it.
class Field
{
public:
    // The test holds each kind through a pointer to this base, and GasCell has a window to destroy
    // in its own destructor.
    virtual ~Field() = default;
    virtual void type(const wxString& text) = 0;
    // The value the field's owner holds now, in the unit it stores.
    virtual double stored() const = 0;
    // The notice the field is marked with; empty without a mark.
    virtual wxString notice() const = 0;
    // Whether the mark shows on the field itself.
    virtual bool looksMarked() const = 0;
};

// A number field of a parameter panel.
class PanelField : public Field
{
public:
    // `path` starts with the parameter's bind name; a second element, if given, is the index of a
    // component as text, so {"print_size", "0"} is the X of a vector. `read` takes the value out
    // of the panel's parameter map and has to ask for the type the parameter is stored in.
    PanelField(wxWindow* parent, const ParameterMap& descriptor, const ParameterMap& values,
               const boost::shared_ptr<ci::UnitsManager>& units, std::vector<std::string> path,
               std::function<double(const ParameterMap&)> read)
        : m_path(std::move(path)), m_read(std::move(read))
    {
        // The parent window owns the panel and deletes it with its other children, so this class
        // has no destructor of its own.
        m_panel = new TorviParamsPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 2, 0, 0,
                                       5, 5, "TorviParamsPanel", ParamDescriptorGUIStyle(), {});
        parent->GetSizer()->Add(m_panel);
        // The units are handed over before the descriptors, so they are in place when the panel
        // receives the limits and values to show.
        m_panel->setUnitsManager(units);
        m_panel->setDescriptors({descriptor}, values);
        parent->Layout();
    }
    void type(const wxString& text) override
    {
        // A missing control gives a null window and a control of another class a failed cast; both
        // end in the assertion.
        auto* field = dynamic_cast<wxTextCtrl*>(textField());
        ASSERT_NE(field, nullptr);
        // ChangeValue() sends no text event, so it is the loss of focus alone that makes the field
        // take the value.
        field->ChangeValue(text);
        leave(*field);
    }
    // Read from the panel's parameters and not from the text, so the check covers what was stored
    // and not just what is displayed.
    double stored() const override { return m_read(m_panel->getParameters(false)); }
    wxString notice() const override
    {
        // A mark object exists even while nothing is marked, so its text counts only while it is
        // shown.
        const NumericDescriptorGUI* numeric = control();
        return numeric != nullptr && numeric->getFieldMark().isShown() ? numeric->getFieldMark().notice()
                                                                       : wxString();
    }
    bool looksMarked() const override { return isFieldMarked(*textField()); }

private:
    // Looks the control up on each call, so no pointer to it is kept between calls. It returns
    // null if the name is unknown or the control is of another kind.
    const NumericDescriptorGUI* control() const
    {
        const auto& controls = m_panel->getControls();
        const auto found = controls.find(m_path.front());
        if (found == controls.end())
            return nullptr;
        if (m_path.size() == 1)
            return dynamic_cast<const NumericDescriptorGUI*>(found->second.get());
        // A vector parameter is one control with a numeric control for each component, so the
        // notice and the text field belong to the component, not to the vector. at() throws if the
        // index in the path is out of range.
        const auto* vector = dynamic_cast<const FloatVecDescriptorGUI*>(found->second.get());
        return vector != nullptr ? vector->getComponents().at(std::stoul(m_path[1])).get() : nullptr;
    }
    wxWindow* textField() const
    {
        const NumericDescriptorGUI* numeric = control();
        return numeric != nullptr ? numeric->getTextCtrl() : nullptr;
    }

    TorviParamsPanel* m_panel = nullptr;
    std::vector<std::string> m_path;
    std::function<double(const ParameterMap&)> m_read;
};

// A property row of the material editor.
class MaterialField : public Field
{
public:
    // `key` selects the text field in the panel's own table of fields; at() throws for a key the
    // panel does not have.
    MaterialField(wxWindow* parent, const std::string& key, const boost::shared_ptr<ci::UnitsManager>& units)
        : m_key(key)
    {
        m_panel = new TorviConstructionMaterialsPanel(parent, {}, -1, wxDefaultPosition, wxDefaultSize, 255,
                                                      wxTAB_TRAVERSAL);
        parent->GetSizer()->Add(m_panel);
        m_panel->setUnitsManager(units);
        // Called after the units are set, so that the field shows the opacity in them before
        // anything is typed.
        m_panel->updateControls(true);
    }
    void type(const wxString& text) override
    {
        TorviTextCtrl* field = m_panel->m_fields.at(m_key);
        field->ChangeValue(text);
        leave(*field);
    }
    // Reads the opacity whatever the key is, so this class fits the key "opacity" only. The value
    // is a fraction: 50 typed as a percentage is stored as 0.5.
    double stored() const override { return m_panel->m_material->m_dOpacity; }
    wxString notice() const override
    {
        // The mark of this field is kept by the panel's units manager, which is asked by field.
        // Null means no mark. There is no isShown() test here, so after an accepted value a mark
        // that is still returned must have an empty notice.
        const FieldMark* mark = m_panel->m_unitsManager->fieldMark(m_panel->m_fields.at(m_key));
        return mark != nullptr ? mark->notice() : wxString();
    }
    bool looksMarked() const override { return isFieldMarked(*m_panel->m_fields.at(m_key)); }

private:
    TorviConstructionMaterialsPanel* m_panel = nullptr;
    std::string m_key;
};

// The percentage cell of the first gas of the mixture dialog.
class GasCell : public Field
{
public:
    // Two gases at one half each, so that the first cell can move either way and the second has a
    // share to give up or take. The dialog is a window of its own and does not go into the frame's
    // sizer.
    explicit GasCell(wxWindow* parent)
        : m_dialog(new TorviISOGasMixtureChoiceDlg(
              parent, {{ci::heat_conduction_2d::GasAir, 0.5}, {ci::heat_conduction_2d::GasArgon, 0.5}}, nullptr))
    {
    }
    // Destroys the dialog with the field, at the end of its round in the test, instead of leaving
    // it until the frame goes.
    ~GasCell() override { m_dialog->Destroy(); }
    // Row 0 is the first gas and column 1 its percentage. The text goes in through the grid's cell
    // editing, so leave() is not needed.
    void type(const wxString& text) override { ci::test::typeIntoCell(*m_dialog->getGrid(), 0, 1, text); }
    // The mixture holds fractions, so 30 typed into the cell is read back as 0.3.
    double stored() const override { return m_dialog->getMixture().front().second; }
    wxString notice() const override
    {
        // The dialog is asked for its cell mark without naming a cell; that the right cell is
        // marked is checked by looksMarked().
        const GridCellMark& mark = m_dialog->getCellMark();
        return mark.isShown() ? mark.notice() : wxString();
    }
    bool looksMarked() const override
    {
        // A grid cell is not a window, so isFieldMarked() cannot be asked. The cell's background
        // is compared with the warning colour instead.
        return fieldWarningColour(wxColour()) == m_dialog->getGrid()->GetCellBackgroundColour(0, 1);
    }

private:
    TorviISOGasMixtureChoiceDlg* m_dialog;
};

// The R field of the colour picker.
class ColourComponent : public Field
{
public:
    // The panel belongs to the parent window, as in the other kinds that sit in the frame.
    explicit ColourComponent(wxWindow* parent)
        : m_panel(new TorviColorPanel(parent, nullptr, {}, {}, false))
    {
        parent->GetSizer()->Add(m_panel);
    }
    void type(const wxString& text) override
    {
        TorviTextCtrl* field = m_panel->getField(TorviColorPanel::red);
        field->ChangeValue(text);
        leave(*field);
    }
    // The picker holds components from 0 to 1 and the field shows 0 to 255, so 128 typed is held
    // as about 0.502 and scaled back to 128 here.
    double stored() const override { return m_panel->getRGB().x * 255.0; }
    wxString notice() const override
    {
        // The picker keeps no mark of its own to ask: its field's tooltip is it.
        TorviTextCtrl* field = m_panel->getField(TorviColorPanel::red);
        // The tooltip is read only while the field is marked, so any other tooltip it may have is
        // not taken for a notice.
        return isFieldMarked(*field) ? field->GetToolTipText() : wxString();
    }
    bool looksMarked() const override { return isFieldMarked(*m_panel->getField(TorviColorPanel::red)); }

private:
    TorviColorPanel* m_panel;
};

// One frame serves all the kinds: their panels are added to its sizer, the gas dialog has it as
// parent, and the listener for the status bar text is attached to it before any field exists.
class TypedValueNoticeKindsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFolder = wxGetCwd();
        // The working directory belongs to the whole process, so the old one is saved first and
        // restored in TearDown().
        wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
        frame = new wxFrame(nullptr, wxID_ANY, "typed values", wxPoint(40, 40), wxSize(700, 900));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        status = std::make_unique<widgets_test::StatusNotice>(*frame);
        frame->Show();
        // Only this manager is switched; `si` keeps the set it starts with. Two managers let
        // fields in both sets of units stand in one table.
        us->setCurrentUnitsSet(L"US");
    }
    void TearDown() override
    {
        // Takes the panels with it, since they are its children; the deletion itself waits for the
        // pump that follows.
        frame->Destroy();
        ci::test::processPendingEvents();
        wxSetWorkingDirectory(savedFolder);
    }

    wxString savedFolder;
    wxFrame* frame = nullptr;
    std::unique_ptr<widgets_test::StatusNotice> status;
    boost::shared_ptr<ci::UnitsManager> si = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<ci::UnitsManager> us = boost::make_shared<ci::UnitsManager>();
};

// boost::any keeps the exact type it is given, so 0.0f and 0.0 are different contents. The limits
// and the default must be passed in the type that `type` names: int for "int", float for "float",
// Vec2 for "vec2".
ParameterMap number(const char* bind, const char* type, const wchar_t* name, const boost::any& low,
                    const boost::any& high, const boost::any& fallback, const wchar_t* unit = nullptr)
{
    // The texts are wrapped in std::string and std::wstring for the same reason: a bare literal
    // would be stored as a character pointer.
    ParameterMap d{{"bind", std::string(bind)}, {"type", std::string(type)}, {"name", std::wstring(name)},
                   {"min", low},            {"max", high},                 {"default", fallback}};
    // Without a unit the key is left out altogether, not set to an empty text.
    if (unit != nullptr)
        d["unit"] = std::wstring(unit);
    return d;
}

// T must be the type the parameter is stored in; the result is widened to double so that every
// kind can be compared the same way.
template <class T> std::function<double(const ParameterMap&)> reader(const char* bind)
{
    // Captures the pointer, not the text, so `bind` has to outlive the returned function, as a
    // string literal does.
    return [bind](const ParameterMap& map)
    {
        T value{};
        ci::get_param(bind, map, value);
        return static_cast<double>(value);
    };
}

TEST_F(TypedValueNoticeKindsTest, NoNumberBelowAndAboveTheLimitsAreStoredAsAlwaysAndSaidSo)
{
    struct Typed
    {
        // The text is in the unit the field shows, the stored value in the unit its owner keeps:
        // "68" in °F goes with 20.0 in °C.
        const char* text;
        double stored;
        const char* notice; // empty: taken as typed, no mark
    };
    struct Kind
    {
        const char* what;
        // A function and not a finished field, so that each window is made only when its turn
        // comes in the loop.
        std::function<std::unique_ptr<Field>()> make;
        std::vector<Typed> typed;
    };
    // A parameter panel's field of `descriptor`, reached through `path`.
    const auto panel = [this](const ParameterMap& descriptor, const ParameterMap& values,
                              const boost::shared_ptr<ci::UnitsManager>& units, std::vector<std::string> path,
                              std::function<double(const ParameterMap&)> read)
    {
        // Captures by copy, because the function runs in the loop below, when the temporary maps
        // passed to `panel` no longer exist.
        return [=]() -> std::unique_ptr<Field>
        { return std::make_unique<PanelField>(frame, descriptor, values, units, path, read); };
    };
    // The texts of a kind go into the same field one after another, so their order matters. "abc"
    // comes first, while the field holds its initial value: the integer field holds 5 but falls
    // back to its default 3, whereas the material, gas and colour fields keep what they held. The
    // accepted value comes last, so that it has a mark to clear. In °F, the limits -50 and 60 °C
    // are -58 and 140, the default 10 °C is 50, and 68 is (68 - 32) × 5/9 = 20 °C.
    const std::vector<Kind> kinds = {
        {"integer", panel(number("layers", "int", L"Layers", 1, 20, 3), {{"layers", 5}}, si, {"layers"},
                          reader<int>("layers")),
         {{"abc", 3, "\"abc\" is no number for \"Layers\": the default 3 used."},
          {"0", 1, "0 is below the minimum 1 of \"Layers\": 1 used."},
          {"25", 20, "25 is above the maximum 20 of \"Layers\": 20 used."},
          {"7", 7, ""}}},
        {"double", panel(number("width", "double", L"Width", 0.1, 10.0, 1.0), {{"width", 2.0}}, si, {"width"},
                         reader<double>("width")),
         {{"wide", 1.0, "\"wide\" is no number for \"Width\": the default 1.00 used."},
          {"0.001", 0.1, "0.001 is below the minimum 0.1 of \"Width\": 0.10 used."},
          {"12", 10.0, "12 is above the maximum 10 of \"Width\": 10.00 used."},
          {"2.5", 2.5, ""}}},
        // Stored in °C, shown and typed in the "US" set's "°F"; the default is stored as it is.
        {"unit field", panel(number("air", "double", L"Air temperature", -50.0, 60.0, 10.0, L"°C"), {{"air", 20.0}},
                             us, {"air"}, reader<double>("air")),
         {{"abc", 10.0, "\"abc\" is no number for \"Air temperature\": the default 50.00 °F used."},
          {"-100", -50.0, "-100 is below the minimum -58 °F of \"Air temperature\": -58.00 °F used."},
          {"200", 60.0, "200 is above the maximum 140 °F of \"Air temperature\": 140.00 °F used."},
          {"68", 20.0, ""}}},
        {"angle", panel(number("rotation", "float", L"Rotation", 0.0f, 360.0f, 0.0f, L"°"), {{"rotation", 90.0f}},
                        si, {"rotation"}, reader<float>("rotation")),
         {{"abc", 0.0, "\"abc\" is no number for \"Rotation\": the default 0.00 ° used."},
          {"-10", 0.0, "-10 is below the minimum 0 ° of \"Rotation\": 0.00 ° used."},
          {"400", 360.0, "400 is above the maximum 360 ° of \"Rotation\": 360.00 ° used."},
          {"45", 45.0, ""}}},
        // A component without a number of its own takes 0, which its lower limit holds.
        {"vector",
         panel(number("print_size", "vec2", L"Print size", Vec2(0.1f, 0.1f), Vec2(10.0f, 10.0f), Vec2(1.0f, 2.0f)),
               {{"print_size", Vec2(3.0f, 4.0f)}}, si, {"print_size", "0"},
               [](const ParameterMap& map)
               {
                   // Only X is read, to match the component "0" in the path.
                   Vec2 v;
                   ci::get_param("print_size", map, v);
                   return static_cast<double>(v.x);
               }),
         {{"abc", 0.1f, "\"abc\" is no number for \"Print size X\": the default 0.10 used."},
          {"0.01", 0.1f, "0.01 is below the minimum 0.1 of \"Print size X\": 0.10 used."},
          {"20", 10.0, "20 is above the maximum 10 of \"Print size X\": 10.00 used."},
          {"5", 5.0, ""}}},
        {"unit field of the material editor",
         [&] { return std::make_unique<MaterialField>(frame, "opacity", si); },
         {{"abc", 1.0, "\"abc\" is no number for \"Opacity\": the previous value 100.00 % kept."},
          {"-3", 0.0, "-3 is below the minimum 0.00 % of \"Opacity\": 0.00 % used."},
          {"150", 1.0, "150 is above the maximum 100.00 % of \"Opacity\": 100.00 % used."},
          {"50", 0.5, ""}}},
        // The first gas of two at 50 % each; the remainder rule moves the second.
        {"grid cell",
         [&] { return std::make_unique<GasCell>(frame); },
         {{"abc", 0.5, "\"abc\" is no number for \"Air\": the previous value 50.000 % kept."},
          {"-5", 0.0, "-5 is below the minimum 0 % of \"Air\": 0.000 % used."},
          {"150", 1.0, "150 is above the maximum 100 % of \"Air\": 100.000 % used."},
          {"30", 0.3, ""}}},
        {"colour component",
         [&] { return std::make_unique<ColourComponent>(frame); },
         {{"abc", 255.0, "\"abc\" is no number for \"R\": the previous value 255 kept."},
          {"-5", 0.0, "-5 is below the minimum 0 of \"R\": 0 used."},
          {"300", 255.0, "300 is above the maximum 255 of \"R\": 255 used."},
          {"128", 128.0, ""}}},
    };
    for (const Kind& kind : kinds)
    {
        // Lives for one round. The panels of earlier kinds stay in the frame until TearDown().
        const std::unique_ptr<Field> field = kind.make();
        // The new field was added after the frame was shown, so it is laid out and its events are
        // handled before anything is typed.
        frame->Layout();
        ci::test::processPendingEvents();
        for (const Typed& t : kind.typed)
        {
            field->type(wxString::FromUTF8(t.text));
            const wxString expected = wxString::FromUTF8(t.notice);
            // The tolerance covers values held as float and those converted between units.
            EXPECT_NEAR(field->stored(), t.stored, 1e-4) << kind.what << ": " << t.text;
            EXPECT_EQ(field->notice(), expected) << kind.what << ": " << t.text;
            EXPECT_EQ(field->looksMarked(), !expected.empty()) << kind.what << ": " << t.text;
            // An accepted value must also empty the status text. As each kind ends with one, the
            // next kind starts without a notice left over from the last.
            EXPECT_EQ(status->text(), expected) << kind.what << ": " << t.text << " in the status bar";
        }
    }
}

} // namespace typed_value_notice_kinds_test
