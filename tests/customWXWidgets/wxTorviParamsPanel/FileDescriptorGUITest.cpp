// The file control on real windows: the chooser each "control_type" opens,
// with its wildcard and its rules, the chosen path shown and reported once, a
// cancelled chooser, the clear button, read-only buttons and the cells taken.

#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "PictureContrast.h"
#include "WindowCapture.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ControlIcons.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FileDescriptorGUI.h"

#include "parameter/ParameterMap.h"

#include <wx/bmpbuttn.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <string>
#include <vector>

namespace file_descriptor_gui_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// The map comes in by value, so each call works on its own copy. The three fixed keys are written
// last and win over the same keys in extra. The bind "path" is the name the tests look for in
// reports.binds.
ParameterMap fileDescriptor(ParameterMap extra = {})
{
    extra["bind"] = std::string("path");
    extra["type"] = std::string("file");
    extra["name"] = std::wstring(L"Library");
    return extra;
}

// Every control a test builds shares one panel, one sizer, one report log and one set of dialog
// answers. A test that builds several controls must therefore clear the log between them or count
// its reports cumulatively.
class FileDescriptorGUITest : public PanelTest
{
protected:
    // Runs the control through its set-up order: construct, init with the creator, then createGUI.
    // Layout and event processing follow, so positions and pending focus or size events are
    // settled when the caller gets the control. The row advances with each call, which keeps
    // several controls of one test out of each other's grid cells.
    std::unique_ptr<FileDescriptorGUI> make(const ParameterMap& descriptor, int descriptorChoice = -1,
                                            int col = 0)
    {
        auto control = std::make_unique<FileDescriptorGUI>(descriptor, reports.callback(),
                                                           ParamDescriptorGUI::ButtonCallback(), nullptr,
                                                           descriptorChoice, wxString(VELTRIN_RESOURCE_DIR));
        control->init(&creator);
        control->createGUI(panel, sizer, style, row++, col);
        panel->Layout();
        ci::test::processPendingEvents();
        return control;
    }

    // The event is handed to the button directly, so the handler has run to its end when
    // ProcessWindowEvent returns. A chooser opened by the handler runs inside this call, so its
    // answer must be set up before the click.
    static void click(wxBitmapButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    void SetUp() override
    {
        PanelTest::SetUp();
        // GTK's file chooser selects only a file that exists.
        existing = wxFileName::CreateTempFileName("veltrin-file-control");
        // CreateTempFileName gives an empty string on failure. A fatal failure here makes
        // GoogleTest skip the test body, though TearDown still runs.
        ASSERT_FALSE(existing.empty());
    }

    void TearDown() override
    {
        wxRemoveFile(existing);
        PanelTest::TearDown();
    }

    wxString existing;
    Reports reports;
    ci::test::ModalDialogAnswers dialogs;
    int row = 0;
    // Controls keep to this creator through the pointer given in make. The tests hold their
    // controls in local variables, which are destroyed before the fixture's members, so the
    // creator outlives them.
    ControlsCreator creator{nullptr, nullptr, style, {}, {}, nullptr, wxString()};
};

// Each case clicks browse twice on one control: first with a chooser that is inspected and
// cancelled, then with one that accepts the path. The inspection has to happen while the dialog is
// open, so the answer callback copies style, wildcard and prompt into locals for the checks that
// follow.
TEST_F(FileDescriptorGUITest, BrowseOpensTheChooserOfTheControlType)
{
    struct Case
    {
        const char* what;
        ParameterMap extra;
        bool folder;
        wxString wildcard; // file chooser only
    };
    const wxString materials = "Material libraries (*.tml)|*.tml|Text files (*.txt)|*.txt";
    // A control type the file control has no chooser for, here "slider", falls back to the file
    // chooser and the wildcard for all files. The folder case also carries "extensions" to show
    // that a filter does not turn it into a file chooser; its own wildcard stays empty and is not
    // compared.
    const std::vector<Case> cases = {
        {"no control type", {}, false, _("all files (*.*)|*.*")},
        {"another control type", {{"control_type", std::string("slider")}}, false, _("all files (*.*)|*.*")},
        {"several filters", {{"extensions", std::wstring(materials.ToStdWstring())}}, false, materials},
        {"folder", {{"control_type", std::string("folder")}, {"extensions", std::wstring(L"*.x")}}, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto control = make(fileDescriptor(c.extra));
        // The log is shared by all cases, and the preceding case ends with one report in it.
        // Without the clear, the check that cancelling reports nothing would fail from the second
        // case on.
        reports.binds.clear();
        // A folder chooser needs a directory, so the folder case uses the one that holds the
        // temporary file.
        const wxString path = c.folder ? wxFileName(existing).GetPath() : existing;
        wxString wildcard;
        long style = 0;
        wxString prompt;
        dialogs.answer(
            [&](wxDialog& dialog)
            {
                style = dialog.GetWindowStyleFlag();
                if (auto* file = dynamic_cast<wxFileDialog*>(&dialog))
                {
                    wildcard = file->GetWildcard();
                    prompt = file->GetMessage();
                    // The path is set although the dialog is about to be cancelled. An
                    // implementation that reads the dialog's path without looking at its result
                    // would then show it, and the checks for an empty field and an empty log would
                    // catch that.
                    file->SetPath(path);
                }
                else if (auto* folder = dynamic_cast<wxDirDialog*>(&dialog))
                    prompt = folder->GetMessage();
                // The cast makes the lambda return a plain int instead of the enumeration type of
                // wxID_CANCEL.
                return static_cast<int>(wxID_CANCEL);
            });
        click(control->getBrowseButton());
        // Guards the next line, since back() on an empty container is undefined.
        ASSERT_FALSE(dialogs.classes().empty());
        EXPECT_EQ(dialogs.classes().back(), c.folder ? "wxDirDialog" : "wxFileDialog");
        if (c.folder)
        {
            EXPECT_EQ(prompt, _("Select a directory"));
            EXPECT_TRUE(style & wxDD_DIR_MUST_EXIST) << "only an existing folder can be chosen";
        }
        else
        {
            EXPECT_EQ(prompt, _("Select a file"));
            EXPECT_EQ(wildcard, c.wildcard);
            EXPECT_TRUE(style & wxFD_OPEN);
        }
        EXPECT_TRUE(reports.binds.empty()) << "a cancelled chooser changes nothing";
        EXPECT_EQ(control->getTextCtrl()->GetValue(), "");

        // Chosen for real: shown and reported once.
        if (c.folder)
            dialogs.chooseFolder(path);
        else
            dialogs.chooseFile(path);
        click(control->getBrowseButton());
        EXPECT_EQ(control->getTextCtrl()->GetValue(), path);
        EXPECT_EQ(reports.binds, std::vector<std::string>{"path"});
        // Stops the test on a wrong type with a readable message; the any_cast below would
        // otherwise throw. A chosen path is stored as a wide string.
        ASSERT_EQ(control->get().type(), typeid(std::wstring));
        EXPECT_EQ(boost::any_cast<std::wstring>(control->get()), path.ToStdWstring());
        // Leaving the field afterwards reports nothing more.
        loseFocus(control->getTextCtrl());
        EXPECT_EQ(reports.binds.size(), 1u);
    }
}

TEST_F(FileDescriptorGUITest, ACancelledChooserKeepsTheShownPath)
{
    // With "update_on_text" a change of the text can itself report, so a chosen path has two
    // possible sources of a report: the new text and the choice.
    const auto control = make(fileDescriptor({{"update_on_text", true}}));
    control->set(std::string("/data/old.tml"));
    dialogs.answer(wxID_CANCEL);
    click(control->getBrowseButton());
    EXPECT_EQ(control->getTextCtrl()->GetValue(), "/data/old.tml");
    // The cast to std::string succeeds only while the control still holds the narrow string given
    // to set. It shows that cancelling left the stored value alone, and not only the text on
    // screen.
    EXPECT_EQ(boost::any_cast<std::string>(control->get()), "/data/old.tml");
    EXPECT_TRUE(reports.binds.empty());
    // With reports on every keystroke a chosen path still reports once.
    dialogs.chooseFile(existing);
    click(control->getBrowseButton());
    EXPECT_EQ(reports.binds.size(), 1u);
}

// Clearing counts as an action of the user even if nothing changes. The first click takes the log
// from 0 to 1, the second, on an empty field, to 2, and leaving the field keeps it at 2.
TEST_F(FileDescriptorGUITest, ClearEmptiesTheFieldAndReportsOnceEvenWhenEmpty)
{
    const auto control = make(fileDescriptor());
    control->set(std::wstring(L"/data/walls.tml"));
    click(control->getClearButton());
    EXPECT_EQ(control->getTextCtrl()->GetValue(), "");
    EXPECT_EQ(boost::any_cast<std::wstring>(control->get()), L"");
    EXPECT_EQ(reports.binds, std::vector<std::string>{"path"});
    click(control->getClearButton());
    EXPECT_EQ(reports.binds.size(), 2u);
    loseFocus(control->getTextCtrl());
    EXPECT_EQ(reports.binds.size(), 2u);
}

TEST_F(FileDescriptorGUITest, ReadOnlyDisablesBothButtons)
{
    const auto readOnly = make(fileDescriptor({{"read_only", true}}));
    EXPECT_FALSE(readOnly->getBrowseButton()->IsEnabled());
    EXPECT_FALSE(readOnly->getClearButton()->IsEnabled());
    // The field is checked for being not editable, not for being disabled, unlike the two buttons.
    EXPECT_FALSE(readOnly->getTextCtrl()->IsEditable());
    // A second control without the key, in the same panel, shows that the disabling comes from
    // "read_only" and touches one control only.
    const auto editable = make(fileDescriptor());
    EXPECT_TRUE(editable->getBrowseButton()->IsEnabled());
    EXPECT_TRUE(editable->getClearButton()->IsEnabled());
}

TEST_F(FileDescriptorGUITest, ButtonsFollowTheFieldInTheGridOrInTheSpanBox)
{
    const int col = 1;
    struct Case
    {
        const char* what;
        ParameterMap extra;
        int descriptorChoice;
        // Offsets count from the label's column. With col = 1 and no type choice, the label is in
        // column 1, the field in 2, browse in 3 and clear in 4. With a type choice one column
        // stays free after the label, so these three move to 3, 4 and 5 and the control takes 5
        // columns instead of 4.
        int field; // column offsets; -1: in the box
        int browse;
        int cols;
    };
    const std::vector<Case> cases = {
        {"label, field, browse, clear", {}, -1, 1, 2, 4},
        {"after a type choice", {}, 1, 2, 3, 5},
        {"with a span: all in the box", {{"span", wxGBSpan(1, 2)}}, -1, -1, -1, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Read before make, which advances row, so this is the row the control is built in.
        const int at = row;
        const auto control = make(fileDescriptor(c.extra), c.descriptorChoice, col);
        EXPECT_EQ(control->getRows(), 1);
        EXPECT_EQ(control->getCols(), c.cols);
        EXPECT_EQ(cellOf(sizer, control->getLabel()), wxGBPosition(at, col));
        if (c.field < 0)
        {
            wxBoxSizer* box = control->getBoxSizer();
            ASSERT_NE(box, nullptr);
            EXPECT_NE(box->GetItem(control->getBrowseButton()), nullptr);
            EXPECT_NE(box->GetItem(control->getClearButton()), nullptr);
            // The position (-1, -1) from cellOf stands for a window that is no direct item of the
            // grid. Here it proves that the button sits in the box alone.
            EXPECT_EQ(cellOf(sizer, control->getBrowseButton()), wxGBPosition(-1, -1));
            continue;
        }
        EXPECT_EQ(cellOf(sizer, control->getTextCtrl()), wxGBPosition(at, col + c.field));
        EXPECT_EQ(cellOf(sizer, control->getBrowseButton()), wxGBPosition(at, col + c.browse));
        EXPECT_EQ(cellOf(sizer, control->getClearButton()), wxGBPosition(at, col + c.browse + 1));
        // Side by side, the buttons never overlap the field.
        panel->Layout();
        // The field's right edge is its x plus its width; browse must start there or further
        // right.
        EXPECT_GE(control->getBrowseButton()->GetPosition().x,
                  control->getTextCtrl()->GetPosition().x + control->getTextCtrl()->GetSize().x);
    }
}

TEST_F(FileDescriptorGUITest, TheButtonsShowTheProjectsIcons)
{
    const auto control = make(fileDescriptor());
    for (const char* icon : {FileDescriptorGUI::browseIcon, FileDescriptorGUI::clearIcon})
    {
        SCOPED_TRACE(icon);
        const wxString path = controlIconPath(VELTRIN_RESOURCE_DIR, icon);
        EXPECT_TRUE(wxFileExists(path)) << path.utf8_str().data();
        wxImage image(path);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetSize(), wxSize(16, 16));
    }
    // The button's bitmap keeps the 16 by 16 size of the icon files, so it was neither scaled nor
    // replaced by an empty one.
    EXPECT_EQ(control->getBrowseButton()->GetBitmap().GetSize(), wxSize(16, 16));
    // Without a theme the glyphs take the system's button text colour, not their white key.
    frame->Show();
    // The frame must be shown and its events handled before the buttons' pictures are taken below,
    // because the contrast is measured on what is drawn and not on the icon files.
    ci::test::processPendingEvents();
    for (wxBitmapButton* button : {control->getBrowseButton(), control->getClearButton()})
        EXPECT_GE(ci::test::pictureContrast(ci::test::drawnImage(*button)), 3.0);
}

} // namespace file_descriptor_gui_test
