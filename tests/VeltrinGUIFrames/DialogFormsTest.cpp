/*
 * Checks four dialog base classes and a preview control: their controls and order, labels, icons,
 * sizes, sizers and the handlers their events reach. Recording subclasses publish protected
 * members and collect handler names in a list, which the fixture's click helper passes on when it
 * sends an event. The fixture marks the translatable texts before a dialog is built and owns the
 * frame the dialogs hang on. One test runs the plain base dialogs modally instead, to see that the
 * recording subclasses are not what makes OK and Cancel work.
 */
#include "BridgeGeneratorBaseDlg.h"
#include "BridgeGeneratorControl.h"
#include "BridgeGeneratorTemplateBaseDlg.h"
#include "MaterialSelectionBaseDlg.h"
#include "ReportViewsSelectionBaseDlg.h"

#include "FormTestSupport.h"
#include "GuiTestEnvironment.h"
#include "WindowCapture.h"

#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace dialog_forms_test
{

using namespace frames_test;

// Test double for the material dialog. It opens the protected controls, the AUI manager and the
// button sizer to the tests, and records the one handler the test expects, OnOK.
class RecordingMaterialSelection : public Veltrin::MaterialSelectionBaseDlg
{
public:
    explicit RecordingMaterialSelection(wxWindow* parent)
        : MaterialSelectionBaseDlg(parent, wxID_ANY, "Material selection", wxDefaultPosition, wxDefaultSize,
                                   wxDEFAULT_DIALOG_STYLE)
    {
    }
    // Receives the names of the handlers that ran. The tests hand it to click or dispatch and
    // compare the returned names, not this member directly.
    std::vector<std::string> calls;
    using MaterialSelectionBaseDlg::m_buttonSizer;
    using MaterialSelectionBaseDlg::m_buttonSizerCancel;
    using MaterialSelectionBaseDlg::m_buttonSizerOK;
    using MaterialSelectionBaseDlg::m_materialListBox;
    using MaterialSelectionBaseDlg::m_mgr;
    using MaterialSelectionBaseDlg::m_panel;
    VELTRIN_RECORD_HANDLER(OnOK, wxCommandEvent)
};

// Test double for the generator dialog. Its OK and Cancel buttons get no recording handler here,
// so a click on OK is expected to record nothing.
class RecordingBridgeGenerator : public Veltrin::BridgeGeneratorBaseDlg
{
public:
    // The fixed size of 1200 by 800 is compared exactly by the test, so the two places must change
    // together.
    explicit RecordingBridgeGenerator(wxWindow* parent)
        : BridgeGeneratorBaseDlg(parent, wxID_ANY, "Bridge Generator", wxDefaultPosition, wxSize(1200, 800),
                                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
    {
    }
    std::vector<std::string> calls;
    using BridgeGeneratorBaseDlg::m_bridgeGeneratorControl;
    using BridgeGeneratorBaseDlg::m_cancelButton;
    using BridgeGeneratorBaseDlg::m_drawLabelsCheckBox;
    using BridgeGeneratorBaseDlg::m_loadButton;
    using BridgeGeneratorBaseDlg::m_mgr;
    using BridgeGeneratorBaseDlg::m_okButton;
    using BridgeGeneratorBaseDlg::m_panel;
    using BridgeGeneratorBaseDlg::m_paramsPanel;
    using BridgeGeneratorBaseDlg::m_paramsScrollBar;
    using BridgeGeneratorBaseDlg::m_paramsWindow;
    using BridgeGeneratorBaseDlg::m_saveButton;
    using BridgeGeneratorBaseDlg::m_templateButton;
    // Five handlers: closing the window, three tool buttons and the check box.
    VELTRIN_RECORD_HANDLER(OnClose, wxCloseEvent)
    VELTRIN_RECORD_HANDLER(OnTemplateButton, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnLoadButton, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnSaveButton, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnDrawLabelsCheckBox, wxCommandEvent)
};

// Test double for the template dialog. Its two configuration sizers are published so that the test
// can look at their columns while they are still empty.
class RecordingTemplateChooser : public Veltrin::BridgeGeneratorTemplateBaseDlg
{
public:
    // The default size leaves the dimensions to the form, which the test then expects to be fitted
    // to its content.
    explicit RecordingTemplateChooser(wxWindow* parent)
        : BridgeGeneratorTemplateBaseDlg(parent, wxID_ANY, "Template", wxDefaultPosition, wxDefaultSize,
                                         wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN)
    {
    }
    std::vector<std::string> calls;
    using BridgeGeneratorTemplateBaseDlg::m_buttonPanel;
    using BridgeGeneratorTemplateBaseDlg::m_buttonSizerCancel;
    using BridgeGeneratorTemplateBaseDlg::m_buttonSizerOK;
    using BridgeGeneratorTemplateBaseDlg::m_configurationPanel;
    using BridgeGeneratorTemplateBaseDlg::m_configurationSizer;
    using BridgeGeneratorTemplateBaseDlg::m_configurationStaticText;
    using BridgeGeneratorTemplateBaseDlg::m_subConfigurationPanel;
    using BridgeGeneratorTemplateBaseDlg::m_subConfigurationSizer;
    using BridgeGeneratorTemplateBaseDlg::m_subConfigurationStaticText;
    VELTRIN_RECORD_HANDLER(OnInitDialog, wxInitDialogEvent)
};

// Test double for the report views dialog, with its two selection buttons as the recorded sources.
// Its explicit size has to survive construction, in contrast to the fitted template dialog.
class RecordingReportViewsSelection : public Veltrin::ReportViewsSelectionBaseDlg
{
public:
    explicit RecordingReportViewsSelection(wxWindow* parent)
        : ReportViewsSelectionBaseDlg(parent, wxID_ANY, "Report Views Selection", wxDefaultPosition,
                                      wxSize(256, 235), wxDEFAULT_DIALOG_STYLE)
    {
    }
    std::vector<std::string> calls;
    using ReportViewsSelectionBaseDlg::m_buttonSizerCancel;
    using ReportViewsSelectionBaseDlg::m_buttonSizerOK;
    using ReportViewsSelectionBaseDlg::m_selectAllButton;
    using ReportViewsSelectionBaseDlg::m_selectNoneButton;
    using ReportViewsSelectionBaseDlg::m_viewsListBox;
    VELTRIN_RECORD_HANDLER(OnSelectAll, wxCommandEvent)
    VELTRIN_RECORD_HANDLER(OnSelectNone, wxCommandEvent)
};

// Fixture for the dialog tests. It creates a new owner frame for each test and holds the helpers
// for sending clicks and comparing standard buttons.
class DialogFormsTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Done before a test builds its dialog, because the forms set their labels during
        // construction. OK and Cancel are listed for the generator, whose buttons have translated
        // labels; the standard sizers use stock labels.
        markTexts({"OK", "Cancel", "Draw labels", "Configuration", "Sub-configuration", "Select All",
                   "Select None"});
        // A frame starts hidden. It serves as parent for the dialogs.
        owner = new wxFrame(nullptr, wxID_ANY, "owner");
    }

    void TearDown() override
    {
        // The reverse of SetUp: the frame goes first, the base fixture after it. For a top-level
        // window Destroy schedules the deletion instead of carrying it out at once.
        owner->Destroy();
        FormTest::TearDown();
    }

    // Imitates a user's click without moving the mouse. The id and the event object are filled in
    // because wxWidgets matches handlers by them. As a command event it climbs from the control
    // through its parents to the dialog, where the form's handlers sit. It leaves the control's
    // own state alone, so a check box is not toggled.
    static std::vector<std::string> click(std::vector<std::string>& calls, wxWindow& control,
                                          wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent event(type, control.GetId());
        event.SetEventObject(&control);
        return dispatch(calls, control, event);
    }

    // The standard buttons of a standard button sizer: stock labels.
    static void expectStockOkCancel(const wxButton& ok, const wxButton& cancel)
    {
        EXPECT_EQ(ok.GetId(), wxID_OK);
        EXPECT_EQ(cancel.GetId(), wxID_CANCEL);
        EXPECT_EQ(ok.GetLabel(), wxGetStockLabel(wxID_OK));
        EXPECT_EQ(cancel.GetLabel(), wxGetStockLabel(wxID_CANCEL));
    }

    // The controls followed by OK and Cancel in the order the platform's
    // standard button sizer sets them (GTK: Cancel first).
    static std::vector<wxWindow*> withStandardButtons(std::vector<wxWindow*> controls, wxButton& ok,
                                                      wxButton& cancel)
    {
        // Reads the platform's order from the screen positions, so the sizer must have placed the
        // buttons already. With Cancel at x 60 and OK at x 150 the list ends with Cancel, OK; with
        // the positions swapped it ends with OK, Cancel.
        const bool cancelFirst = cancel.GetPosition().x < ok.GetPosition().x;
        controls.push_back(cancelFirst ? static_cast<wxWindow*>(&cancel) : &ok);
        controls.push_back(cancelFirst ? static_cast<wxWindow*>(&ok) : &cancel);
        return controls;
    }

    // Set anew by SetUp for each test and not to be used after TearDown.
    wxFrame* owner = nullptr;
};

// Checks that the list, the two standard buttons and the enclosing pane are in place, and that OK
// alone reaches a form handler.
TEST_F(DialogFormsTest, MaterialSelectionListsSeveralMaterialsAboveOkAndCancel)
{
    auto* dialog = new RecordingMaterialSelection(owner);
    EXPECT_EQ(dialog->GetTitle(), "Material selection");
    EXPECT_EQ(childrenOf(*dialog), std::vector<wxWindow*>{dialog->m_panel});
    EXPECT_EQ(childrenOf(*dialog->m_panel),
              withStandardButtons({dialog->m_materialListBox}, *dialog->m_buttonSizerOK,
                                  *dialog->m_buttonSizerCancel));
    EXPECT_EQ(dialog->m_materialListBox->GetCount(), 0u);
    // wxLB_MULTIPLE toggles entries by plain clicks, while wxLB_EXTENDED works with Shift and
    // Ctrl. This list uses the former; the report views list further down uses the latter.
    EXPECT_TRUE(dialog->m_materialListBox->HasFlag(wxLB_MULTIPLE));
    EXPECT_FALSE(dialog->m_materialListBox->HasFlag(wxLB_EXTENDED));
    expectStockOkCancel(*dialog->m_buttonSizerOK, *dialog->m_buttonSizerCancel);
    // The sizer knows OK as its affirmative button, so it was added through the sizer's button
    // mechanism and is placed by platform rules.
    EXPECT_EQ(dialog->m_buttonSizer->GetAffirmativeButton(), dialog->m_buttonSizerOK);

    const wxAuiPaneInfoArray& panes = dialog->m_mgr.GetAllPanes();
    // Asserted before the first pane is read by index.
    ASSERT_EQ(panes.size(), 1u);
    EXPECT_EQ(panes[0].window, dialog->m_panel);
    // The centre pane takes the space that docked panes leave. With no other pane, the panel fills
    // the dialog.
    EXPECT_EQ(panes[0].dock_direction, wxAUI_DOCK_CENTER);

    EXPECT_EQ(click(dialog->calls, *dialog->m_buttonSizerOK), std::vector<std::string>{"OnOK"});
    // The form connects no handler to Cancel, so nothing is recorded.
    EXPECT_TRUE(click(dialog->calls, *dialog->m_buttonSizerCancel).empty());
    dialog->Destroy();
}

// Checks the generator's controls and icons first, then, once the dialog is shown, how they are
// placed relative to one another.
TEST_F(DialogFormsTest, BridgeGeneratorRowsPreviewAndParameters)
{
    auto* dialog = new RecordingBridgeGenerator(owner);
    EXPECT_EQ(dialog->GetSize(), wxSize(1200, 800));
    // The parameter panel is not in this list because it is a child of the scrolled window, as the
    // next check but one states.
    const std::vector<wxWindow*> controls = {
        dialog->m_bridgeGeneratorControl, dialog->m_okButton,   dialog->m_cancelButton,
        dialog->m_templateButton,         dialog->m_loadButton, dialog->m_saveButton,
        dialog->m_drawLabelsCheckBox,     dialog->m_paramsWindow, dialog->m_paramsScrollBar};
    EXPECT_EQ(childrenOf(*dialog->m_panel), controls);
    // The parameters lie in their scrolled column.
    EXPECT_EQ(dialog->m_paramsPanel->GetParent(), dialog->m_paramsWindow);

    // Ordinary buttons with translated labels, not a standard button sizer.
    EXPECT_EQ(dialog->m_okButton->GetId(), 5100);
    // Written as a number, but the modal test further down finds this form's Cancel button through
    // wxID_CANCEL, so it has to stay the standard id for the dialog to end by it.
    EXPECT_EQ(dialog->m_cancelButton->GetId(), 5101);
    EXPECT_EQ(dialog->m_okButton->GetLabel(), marked("OK"));
    EXPECT_EQ(dialog->m_cancelButton->GetLabel(), marked("Cancel"));
    EXPECT_EQ(dialog->m_drawLabelsCheckBox->GetLabel(), marked("Draw labels"));
    EXPECT_TRUE(dialog->m_drawLabelsCheckBox->GetValue());

    // std::pair deduces a plain character pointer from the literals, so the three pairs share one
    // type although the file names differ in length.
    for (auto [button, file] : {std::pair{dialog->m_templateButton, "Icons/VeltrinBGTemplate.png"},
                                std::pair{dialog->m_loadButton, "Icons/VeltrinBGLoad.png"},
                                std::pair{dialog->m_saveButton, "Icons/VeltrinBGSave.png"}})
    {
        // Adds the icon's file name to a failure inside the loop, where the line alone would not
        // tell which button failed.
        SCOPED_TRACE(file);
        EXPECT_TRUE(button->GetToolTipText().empty());
        EXPECT_TRUE(button->HasFlag(wxBU_AUTODRAW));
        wxImage expected;
        // The path is relative, so the test depends on a working directory that contains Icons,
        // and on a PNG handler registered with wxImage.
        ASSERT_TRUE(expected.LoadFile(file, wxBITMAP_TYPE_PNG));
        const wxImage shown = button->GetBitmapLabel().ConvertToImage();
        // Must come before the pixel comparison, which takes the length from the first image and
        // does not check that of the second.
        ASSERT_EQ(shown.GetSize(), expected.GetSize());
        // 24 by 24 pixels with three colour bytes each make 1728 bytes. wxImage keeps transparency
        // in a separate array, so it takes no part in this comparison.
        EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + 24 * 24 * 3, expected.GetData()));
    }

    TorviKastelworksWidgets::TorviParamsPanel* panel = dialog->m_paramsPanel;
    EXPECT_EQ(panel->getFlags(), 7);
    EXPECT_EQ(panel->getStyle().orientation, 0);
    EXPECT_EQ(panel->getStyle().subPanelsMode, 0);
    EXPECT_EQ(panel->getStyle().border, 2);
    EXPECT_EQ(panel->getStyle().subPanelsBorder, 5);
    EXPECT_TRUE(panel->getDescriptors().empty());

    // The preview takes the left column's stretchable height; the check box
    // ends the button row at the right.
    Veltrin::BridgeGeneratorControl* preview = dialog->m_bridgeGeneratorControl;
    EXPECT_EQ(preview->GetName(), "BridgeGeneratorControl");
    EXPECT_EQ(preview->GetMinSize().y, 100);
    EXPECT_TRUE(preview->HasFlag(wxBORDER_SIMPLE) && preview->HasFlag(wxFULL_REPAINT_ON_RESIZE));
    // Shown before positions are read, so that the layout has run at the dialog's real size.
    dialog->Show();
    ci::test::processPendingEvents();
    const wxSize client = dialog->GetClientSize();
    // With a client height of 760, the preview would have to be taller than 380, well above its
    // minimum of 100. This tells a stretched preview from one left at its minimum.
    EXPECT_GT(preview->GetSize().y, client.y / 2);
    // Asks for a gap of more than 100 pixels, which ordinary button spacing would not give. If the
    // save button ends at x 250, the check box must start beyond 350.
    EXPECT_GT(dialog->m_drawLabelsCheckBox->GetPosition().x,
              dialog->m_saveButton->GetRect().GetRight() + 100);
    // Both windows are children of the same panel, so their coordinates can be compared directly.
    EXPECT_LT(dialog->m_drawLabelsCheckBox->GetRect().GetRight(), dialog->m_paramsWindow->GetPosition().x);
    // The form sets this order itself, so it is fixed here, unlike in the dialogs with a standard
    // button sizer.
    EXPECT_LT(dialog->m_okButton->GetPosition().x, dialog->m_cancelButton->GetPosition().x);

    EXPECT_EQ(click(dialog->calls, *dialog->m_templateButton), std::vector<std::string>{"OnTemplateButton"});
    EXPECT_EQ(click(dialog->calls, *dialog->m_loadButton), std::vector<std::string>{"OnLoadButton"});
    EXPECT_EQ(click(dialog->calls, *dialog->m_saveButton), std::vector<std::string>{"OnSaveButton"});
    // A check box sends its own event type, so the default wxEVT_BUTTON would not reach this
    // handler.
    EXPECT_EQ(click(dialog->calls, *dialog->m_drawLabelsCheckBox, wxEVT_CHECKBOX),
              std::vector<std::string>{"OnDrawLabelsCheckBox"});
    EXPECT_TRUE(click(dialog->calls, *dialog->m_okButton).empty());
    // The close event is built by hand and sent to the dialog itself, which tests the connection
    // without going through Close().
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
    close.SetEventObject(dialog);
    EXPECT_EQ(dispatch(dialog->calls, *dialog, close), std::vector<std::string>{"OnClose"});
    dialog->Destroy();
}

// Compares the two empty grids and the fitted size. The columns have to be set up before items
// arrive, since a subclass or caller fills the sizers later.
TEST_F(DialogFormsTest, TemplateChooserIsFittedWithThreeGrowableSubConfigurationColumns)
{
    auto* dialog = new RecordingTemplateChooser(owner);
    const std::vector<wxWindow*> panels = {dialog->m_configurationPanel, dialog->m_subConfigurationPanel,
                                           dialog->m_buttonPanel};
    EXPECT_EQ(childrenOf(*dialog), panels);
    EXPECT_EQ(dialog->m_configurationStaticText->GetLabel(), marked("Configuration"));
    EXPECT_EQ(dialog->m_subConfigurationStaticText->GetLabel(), marked("Sub-configuration"));
    EXPECT_EQ(dialog->m_configurationStaticText->GetParent(), dialog->m_configurationPanel);
    expectStockOkCancel(*dialog->m_buttonSizerOK, *dialog->m_buttonSizerCancel);
    EXPECT_EQ(dialog->m_buttonSizerOK->GetParent(), dialog->m_buttonPanel);

    EXPECT_EQ(dialog->m_configurationSizer->GetItemCount(), 0u);
    EXPECT_EQ(dialog->m_subConfigurationSizer->GetItemCount(), 0u);
    // Columns 0 to 2 share spare width in the lower grid, while those in the upper grid keep the
    // width of their content.
    for (int column = 0; column < 3; ++column)
    {
        EXPECT_FALSE(dialog->m_configurationSizer->IsColGrowable(column));
        EXPECT_TRUE(dialog->m_subConfigurationSizer->IsColGrowable(column));
    }
    // Holds for a dialog fitted to its sizer: the client area is exactly what the content needs.
    EXPECT_EQ(dialog->GetClientSize(), dialog->GetSizer()->ComputeFittingClientSize(dialog));

    // Initialising the dialog reaches its handler.
    wxInitDialogEvent init(dialog->GetId());
    init.SetEventObject(dialog);
    // wxWidgets normally sends this event when a dialog is about to be shown. This one stays
    // hidden, so the test sends it.
    EXPECT_EQ(dispatch(dialog->calls, *dialog, init), std::vector<std::string>{"OnInitDialog"});
    dialog->Destroy();
}

// The counterpart to the template dialog: the given size stays and the list adapts to it.
TEST_F(DialogFormsTest, ReportViewsSelectionKeepsItsSizeAndSelectsByButtons)
{
    auto* dialog = new RecordingReportViewsSelection(owner);
    EXPECT_EQ(dialog->GetSize(), wxSize(256, 235)) << "laid out, not fitted";
    EXPECT_EQ(
        childrenOf(*dialog),
        withStandardButtons({dialog->m_viewsListBox, dialog->m_selectAllButton, dialog->m_selectNoneButton},
                            *dialog->m_buttonSizerOK, *dialog->m_buttonSizerCancel));
    EXPECT_EQ(dialog->m_viewsListBox->GetCount(), 0u);
    EXPECT_TRUE(dialog->m_viewsListBox->HasFlag(wxLB_EXTENDED));
    EXPECT_EQ(dialog->m_selectAllButton->GetLabel(), marked("Select All"));
    EXPECT_EQ(dialog->m_selectNoneButton->GetLabel(), marked("Select None"));
    expectStockOkCancel(*dialog->m_buttonSizerOK, *dialog->m_buttonSizerCancel);
    // The list takes the height left by the buttons.
    EXPECT_GT(dialog->m_viewsListBox->GetSize().y, 40);
    // The list must end above the selection buttons. The two are siblings, so their positions
    // share one origin.
    EXPECT_LT(dialog->m_viewsListBox->GetRect().GetBottom(), dialog->m_selectAllButton->GetPosition().y);

    EXPECT_EQ(click(dialog->calls, *dialog->m_selectAllButton), std::vector<std::string>{"OnSelectAll"});
    EXPECT_EQ(click(dialog->calls, *dialog->m_selectNoneButton), std::vector<std::string>{"OnSelectNone"});
    dialog->Destroy();
}

// Uses the form classes themselves, without recording handlers. The dialogs live on the stack and
// are destroyed at the end of the test, before TearDown destroys their owner.
TEST_F(DialogFormsTest, BareDialogsEndWithTheirButtonsAndLeaveNoBinding)
{
    // The forms' handlers skip: OK and Cancel end the dialog with their ids.
    Veltrin::MaterialSelectionBaseDlg material(owner, wxID_ANY, "Material selection", wxDefaultPosition,
                                               wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    // The cast yields null both when no window has the id and when the window is not a button, and
    // the assertion below stops the test in either case.
    wxButton* ok = dynamic_cast<wxButton*>(material.FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    // The lambda does its work while the dialog is modal. The click climbs from the button to the
    // dialog, the form's handler passes it on, and the default handling of wxDialog ends the loop
    // with the button's id.
    EXPECT_EQ(ci::test::runModal(material,
                                 [ok]
                                 {
                                     wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                                     click.SetEventObject(ok);
                                     ok->ProcessWindowEvent(click);
                                 }),
              wxID_OK);

    Veltrin::BridgeGeneratorBaseDlg generator(owner, wxID_ANY, "Bridge Generator", wxDefaultPosition,
                                              wxSize(1200, 800), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // Found by its standard id, although this form lays its buttons out without a standard button
    // sizer.
    wxButton* cancel = dynamic_cast<wxButton*>(generator.FindWindow(wxID_CANCEL));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ci::test::runModal(generator,
                                 [cancel]
                                 {
                                     wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                                     click.SetEventObject(cancel);
                                     cancel->ProcessWindowEvent(click);
                                 }),
              wxID_CANCEL);

    Veltrin::BridgeGeneratorTemplateBaseDlg chooser(owner, wxID_ANY, "Template", wxDefaultPosition,
                                                    wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN);
    // No button is clicked here. wxDialog treats closing its window like Cancel, hence the same
    // result.
    EXPECT_EQ(ci::test::runModal(chooser, [&chooser] { chooser.Close(); }), wxID_CANCEL);
    // Built and destroyed without being run, so the removal of its connections is tested for a
    // dialog that was not shown.
    Veltrin::ReportViewsSelectionBaseDlg views(owner, wxID_ANY, "Report Views Selection", wxDefaultPosition,
                                               wxSize(256, 235), wxDEFAULT_DIALOG_STYLE);
    // The destructors of the four check that every connection was removed.
}

// A plain test without the fixture, as the control needs just a frame and no translated texts.
TEST(BridgeGeneratorControlTest, PaintsItsOwnEmptyPreview)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "preview", wxDefaultPosition, wxSize(200, 160));
    auto* preview = new Veltrin::BridgeGeneratorControl(frame, wxID_ANY, wxPoint(0, 0), wxSize(120, 100));
    // With this style the control is responsible for its whole area, so the background colour
    // checked below has to come from its own painting.
    EXPECT_EQ(preview->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    // A colour unlikely to be a theme default, so that a control ignoring its background colour
    // would fail.
    const wxColour background(30, 160, 90);
    preview->SetBackgroundColour(background);
    frame->Show();
    ci::test::processPendingEvents();

    // Drawn off screen: other test processes on the display may cover it.
    const wxImage image = ci::test::drawnImage(*preview);
    ASSERT_TRUE(image.IsOk());
    // Pixel (60, 50) is the middle of the 120 by 100 control, away from the edges.
    EXPECT_EQ(wxColour(image.GetRed(60, 50), image.GetGreen(60, 50), image.GetBlue(60, 50)), background);

    // A click goes on to the default processing.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(preview);
    // False means that no handler consumed the click, so the default processing still takes place.
    EXPECT_FALSE(preview->ProcessWindowEvent(click));
    // Deleting the frame deletes the preview too. The deletion is deferred, and processing events
    // afterwards gives it the chance to run before the next test.
    frame->Destroy();
    ci::test::processPendingEvents();
}

} // namespace dialog_forms_test
