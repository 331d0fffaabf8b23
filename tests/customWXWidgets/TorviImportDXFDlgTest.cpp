/*
 * Tests a DXF import dialog by building it on the fixture's frame, writing into its fields and
 * comparing what its accessors return. The weld field holds the display unit of a units manager
 * while the accessor gives metres; a null manager means metres in both places. The accessors
 * replace an unusable number by a default, whereas the OK button answers a negative or nan entry
 * with a message and stays open. Tests of the buttons run the dialog modally and click from inside
 * the modal loop.
 */
#include "wxTorviImportDXFDlg/TorviImportDXFDlg.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "units_manager/UnitsManager.h"

#include "GuiTestEnvironment.h"
#include "MarkingCatalogue.h"
#include "ModalDialogAnswers.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using TorviKastelworksWidgets::TorviImportDXFDlg;
using Catalogue = ci::test::MarkingCatalogue;

boost::shared_ptr<ci::UnitsManager> unitsOf(const wchar_t* set)
{
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(set);
    return units;
}

// The handlers have run when this returns, because ProcessWindowEvent delivers synchronously; a
// click that opens a message box therefore blocks here until the box is closed.
void click(wxButton* button)
{
    wxCommandEvent clicked(wxEVT_BUTTON, button->GetId());
    clicked.SetEventObject(button);
    button->ProcessWindowEvent(clicked);
}

class TorviImportDXFDlgTest : public ::testing::Test
{
protected:
    // The returned pointer owns the dialog although the frame is its parent: a wxWindow takes
    // itself off its parent's child list when deleted. It must go before the frame, which holds
    // for the tests' local variables.
    std::unique_ptr<TorviImportDXFDlg> make(const boost::shared_ptr<ci::UnitsManager>& units,
                                            bool autoFill = true)
    {
        return std::make_unique<TorviImportDXFDlg>(frame.get(), units, nullptr, autoFill);
    }

    widgets_test::TestFrame frame;
};

TEST_F(TorviImportDXFDlgTest, StartsFromTheDefaults)
{
    const Catalogue catalogue(
        {"Import", "None", "mm",
         "WARNING: please remember to \"explode\"\nDXF projects before importing them."});
    struct Case
    {
        const char* what;
        boost::shared_ptr<ci::UnitsManager> units;
        wxString unit;
    };
    // The SI set supplies a plain "mm", while without a manager the "mm" is expected in its
    // catalogue form.
    const std::vector<Case> cases = {
        {"SI", unitsOf(L"SI"), "mm"},
        {"US", unitsOf(L"US"), "in."},
        {"no units manager", nullptr, Catalogue::marked("mm")},
    };
    for (const Case& c : cases)
    {
        auto dialog = make(c.units);
        EXPECT_EQ(dialog->GetTitle(), Catalogue::marked("Import")) << c.what;
        EXPECT_EQ(dialog->getScaleField()->GetValue(), "0.001") << c.what;
        EXPECT_TRUE(dialog->getWeldField()->GetValue().empty()) << c.what;
        EXPECT_TRUE(dialog->getNewProjectBox()->GetValue()) << c.what;
        EXPECT_TRUE(dialog->getCenterBox()->GetValue()) << c.what;
        EXPECT_EQ(dialog->getFillModeChoice()->GetSelection(), 0) << c.what;
        EXPECT_EQ(dialog->getFillModeChoice()->GetStringSelection(), Catalogue::marked("None")) << c.what;
        EXPECT_EQ(dialog->getFillModeChoice()->GetCount(), 3u) << c.what;
        EXPECT_EQ(dialog->getUnitLabel()->GetLabel(), c.unit) << c.what;
        EXPECT_NE(dialog->FindWindowByLabel(Catalogue::marked(
                      "WARNING: please remember to \"explode\"\nDXF projects before importing them.")),
                  nullptr)
            << c.what;
        EXPECT_DOUBLE_EQ(dialog->scaleFactor(), 0.001) << c.what;
        // The weld field is empty, so these 5e-5 metres (0.05 mm) are the accessor's default.
        EXPECT_DOUBLE_EQ(dialog->weldSize(), 5e-5) << c.what;
        EXPECT_EQ(dialog->autoFillMode(), 0) << c.what;
    }
}

TEST_F(TorviImportDXFDlgTest, AccessorsReadTheFields)
{
    const auto si = unitsOf(L"SI");
    struct Case
    {
        const char* scale;
        const char* weld;
        boost::shared_ptr<ci::UnitsManager> units;
        double scaleFactor;
        double weldSize;
    };
    // Empty, non-numeric, zero, negative and non-finite entries fall back to 0.001 and 5e-5. Valid
    // welds are converted from the display unit, so 1 under US gives 0.0254 m, and 0.002 without a
    // manager stays 0.002; the scale is a bare factor and isn't converted.
    const std::vector<Case> cases = {
        {"", "", si, 0.001, 5e-5},
        {"abc", "", nullptr, 0.001, 5e-5},
        {"1", "0.05", si, 1.0, 5e-5},
        {"0", "0", si, 0.001, 5e-5},
        {"-2", "-1", si, 0.001, 5e-5},
        {"nan", "inf", si, 0.001, 5e-5},
        {"0.0254", "0.002", nullptr, 0.0254, 0.002},
        {"1", "1", unitsOf(L"US"), 1.0, 0.0254},
    };
    for (const Case& c : cases)
    {
        auto dialog = make(c.units);
        dialog->getScaleField()->ChangeValue(c.scale);
        dialog->getWeldField()->ChangeValue(c.weld);
        EXPECT_NEAR(dialog->scaleFactor(), c.scaleFactor, 1e-12) << '"' << c.scale << '"';
        // The units table holds the inch in millimetres to seven digits.
        EXPECT_NEAR(dialog->weldSize(), c.weldSize, 1e-7 * c.weldSize) << '"' << c.weld << '"';
    }

    auto dialog = make(si);
    dialog->setCreateNewProject(false);
    dialog->getCenterBox()->SetValue(false);
    EXPECT_FALSE(dialog->createNewProject());
    EXPECT_FALSE(dialog->centerProject());
}

TEST_F(TorviImportDXFDlgTest, WeldSizeShownInTheDisplayUnit)
{
    struct Case
    {
        boost::shared_ptr<ci::UnitsManager> units;
        double metres;
        const char* shown;
    };
    // Four decimals are shown: 5e-5 m is 0.05 mm, hence 0.0500; in metres the same value rounds to
    // 0.0001; 0.0254 m is one inch.
    const std::vector<Case> cases = {
        {unitsOf(L"SI"), 5e-5, "0.0500"},
        {nullptr, 5e-5, "0.0001"},
        {unitsOf(L"US"), 0.0254, "1.0000"},
    };
    for (const Case& c : cases)
    {
        auto dialog = make(c.units);
        dialog->setWeldSize(c.metres);
        EXPECT_EQ(dialog->getWeldField()->GetValue(), c.shown);
        // Without a manager the shown 0.0001 has lost precision and would read back as twice the
        // 5e-5 that was set.
        if (c.units)
        {
            EXPECT_NEAR(dialog->weldSize(), c.metres, 1e-7 * c.metres) << "read back as set";
        }
    }
}

TEST_F(TorviImportDXFDlgTest, FillModeFromTheChoice)
{
    struct Case
    {
        bool enabled;
        int selection;
        int mode;
    };
    // The choice has the entries 0 to 2, so -1 (nothing selected) and 3 (past the end) both yield
    // mode 0. A disabled choice yields 0 even when 2 is selected.
    const std::vector<Case> cases = {{true, 1, 1}, {true, 2, 2},  {true, 0, 0}, {true, -1, 0},
                                     {true, 3, 0}, {false, 0, 0}, {false, 2, 0}};
    for (const Case& c : cases)
    {
        auto dialog = make(nullptr, c.enabled);
        EXPECT_EQ(dialog->getFillModeChoice()->IsThisEnabled(), c.enabled);
        dialog->getFillModeChoice()->SetSelection(c.selection);
        EXPECT_EQ(dialog->autoFillMode(), c.mode) << c.selection << (c.enabled ? "" : " disabled");
    }
}

TEST_F(TorviImportDXFDlgTest, OkKeepsTheDialogOpenForAnUnusableNumber)
{
    const Catalogue catalogue(
        {"The scale must be a positive number.", "The weld size must be a positive number."});
    struct Case
    {
        const char* scale;
        const char* weld;
        const char* message;
    };
    // One field is wrong in each row, so the message tells which check fired. The empty weld of
    // the first row is acceptable and means the default.
    const std::vector<Case> cases = {
        {"-2", "", "The scale must be a positive number."},
        {"0.001", "nan", "The weld size must be a positive number."},
    };
    for (const Case& c : cases)
    {
        auto dialog = make(unitsOf(L"SI"));
        dialog->getScaleField()->ChangeValue(c.scale);
        dialog->getWeldField()->ChangeValue(c.weld);
        bool stayedOpen = false;
        std::vector<wxString> messages;
        const int result = ci::test::runModal(*dialog,
                                              [&]
                                              {
                                                  {
                                                      // The answer is set up before the click, since the
                                                      // click doesn't return until the message box is
                                                      // dismissed. The inner block ends the life of
                                                      // answers before the dialog itself is cancelled, so
                                                      // the messages are copied out first.
                                                      ci::test::ModalDialogAnswers answers;
                                                      answers.answer(wxID_OK);
                                                      click(dialog->getOkButton());
                                                      messages = answers.messages();
                                                  }
                                                  // Must be read inside the loop: once runModal
                                                  // returns, the dialog is no longer modal, whichever
                                                  // button ended it.
                                                  stayedOpen = dialog->IsModal();
                                                  click(dialog->getCancelButton());
                                              });
        EXPECT_EQ(result, wxID_CANCEL) << c.scale;
        EXPECT_TRUE(stayedOpen) << c.scale;
        EXPECT_EQ(messages, std::vector<wxString>{Catalogue::marked(c.message)}) << c.scale;
    }
}

TEST_F(TorviImportDXFDlgTest, OkAndCancelEndTheDialog)
{
    struct Case
    {
        const char* scale;
        const char* weld;
        int button;
        int result;
    };
    // OK accepts empty fields. Cancel closes with -2 and x still in the fields, so it must not
    // depend on the number checks.
    const std::vector<Case> cases = {
        {"", "", wxID_OK, wxID_OK},
        {"0.0254", "0.0500", wxID_OK, wxID_OK},
        {"-2", "x", wxID_CANCEL, wxID_CANCEL},
        {"1", "1", wxID_CANCEL, wxID_CANCEL},
    };
    for (const Case& c : cases)
    {
        auto dialog = make(unitsOf(L"SI"));
        dialog->getScaleField()->ChangeValue(c.scale);
        dialog->getWeldField()->ChangeValue(c.weld);
        wxButton* button = c.button == wxID_OK ? dialog->getOkButton() : dialog->getCancelButton();
        EXPECT_EQ(ci::test::runModal(*dialog, [button] { click(button); }), c.result)
            << c.scale << " / " << c.weld;
    }
}

} // namespace
