/*
 * Checks an editable list of texts with its four icon buttons, a separator line, and the lookup of
 * the icon files. The list tests build the control with make(), act on it with press() and
 * select(), and compare what the list shows, through items(), with the stored value, through
 * reported(), and with the number of reports. The icon tests write one-colour pictures into
 * temporary folders and recognise the picture a button loaded by the colour at its centre. The
 * separator tests have no make(): they build the control by hand, with init() before createGUI().
 */
#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "WindowCapture.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ControlIcons.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/SeparatorDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringListDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/ParameterMap.h"

#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <filesystem>
#include <string>
#include <vector>

namespace string_list_separator_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

using Wide = std::vector<std::wstring>;
using Narrow = std::vector<std::string>;

// The default is a narrow list on purpose, because a wide one is not used as a default. It is
// shown whenever set() gets something that is not a list of texts.
ParameterMap listDescriptor()
{
    return {{"bind", std::string("layers")},
            {"type", std::string("string_list")},
            {"name", std::wstring(L"Layers")},
            {"default", Narrow{"plaster"}}};
}

// A folder removed with everything in it at the end of the test.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        // The process id keeps test processes that run side by side apart, and the counter does
        // the same for several folders within one process, as the icon test below needs two at
        // once.
        const auto base = std::filesystem::temp_directory_path() /
                          ("veltrin_icons_" + std::to_string(wxGetProcessId()) + "_" + std::to_string(++s_count));
        // Creates the folder itself along with Icons below it.
        std::filesystem::create_directories(base / "Icons");
        m_path = base;
    }
    ~TemporaryFolder()
    {
        // With an error code the removal reports a failure instead of throwing, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    wxString path() const { return wxString(m_path.string()); }
    // A 16 x 16 picture of one colour under Icons/.
    void addIcon(const char* name, const wxColour& colour) const
    {
        wxImage image(16, 16);
        image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
        // Saving needs wxWidgets' PNG handler to be registered. A failed save marks the test as
        // failed but ends only this function, not the test that called it.
        ASSERT_TRUE(image.SaveFile(wxString((m_path / "Icons" / name).string()), wxBITMAP_TYPE_PNG));
    }

private:
    std::filesystem::path m_path;
    static inline int s_count = 0;
};

// The colour of the middle pixel, (8, 8) for a 16 x 16 picture. A fully transparent pixel still
// has colour values, but they mean nothing, so it is answered with wxTransparentColour and a blank
// icon can be told from a black one.
wxColour centreOf(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    const int x = image.GetWidth() / 2;
    const int y = image.GetHeight() / 2;
    if (image.HasAlpha() && image.GetAlpha(x, y) == 0)
        return wxTransparentColour;
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

class StringListDescriptorGUITest : public PanelTest
{
protected:
    // The folder is the one searched first for the button icons; when it is empty they come from
    // Icons below the working directory. A test that makes a second control passes another row,
    // since the first still occupies its cells.
    std::unique_ptr<StringListDescriptorGUI> make(const ParameterMap& descriptor, const wxString& folder = wxString(),
                                                  int row = 0, int col = 0)
    {
        auto control = std::make_unique<StringListDescriptorGUI>(descriptor, reports.callback(), ParamDescriptorGUI::ButtonCallback(), nullptr,
                                                                 folder);
        control->init(&creator);
        control->createGUI(panel, sizer, style, row, col);
        panel->Layout();
        ci::test::processPendingEvents();
        return control;
    }

    // Reads the texts from the list widget and not from get(), so that a test can tell what is
    // shown from what is stored.
    static std::vector<wxString> items(const StringListDescriptorGUI& control)
    {
        std::vector<wxString> texts;
        for (long i = 0; i < control.getListCtrl()->GetItemCount(); ++i)
            texts.push_back(control.getListCtrl()->GetItemText(i));
        return texts;
    }

    // Sends the button event straight to the handlers, without pointer or event queue. The
    // handlers have run when this returns, so the next line can check the result.
    static void press(wxBitmapButton* button)
    {
        wxCommandEvent pressed(wxEVT_BUTTON, button->GetId());
        pressed.SetEventObject(button);
        button->ProcessWindowEvent(pressed);
    }

    // The mask names the selected state alone, so the item's other states stay as they are.
    static void select(const StringListDescriptorGUI& control, long item)
    {
        control.getListCtrl()->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // The cast throws unless the value is a list of wide strings. This also checks the type: after
    // a user's change the value is wide, whereas the tests read it as Narrow right after set().
    Wide reported(const StringListDescriptorGUI& control) const
    {
        return boost::any_cast<Wide>(control.get());
    }

    Reports reports;
    ControlsCreator creator{nullptr, nullptr, style, {}, {}, nullptr, wxString()};
};

TEST_F(StringListDescriptorGUITest, BoxListAndButtonsTakeThreeColumns)
{
    const auto control = make(listDescriptor(), wxString(), 2, 1);
    ASSERT_NE(control->getListCtrl(), nullptr);
    // The sizer that holds the list is the static box sizer which the grid places as one item
    // across three columns. The descriptor's name is the title of that box, so there is no
    // separate label.
    wxSizer* box = control->getListCtrl()->GetContainingSizer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(cellOf(sizer, box), wxGBPosition(2, 1));
    EXPECT_EQ(sizer->FindItem(box)->GetSpan(), wxGBSpan(1, 3));
    EXPECT_EQ(control->getRows(), 1);
    EXPECT_EQ(control->getCols(), 3);
    EXPECT_EQ(control->getDescriptorChoice(), -1);
    EXPECT_EQ(static_cast<wxStaticBoxSizer*>(box)->GetStaticBox()->GetLabel(), "Layers");
    for (wxBitmapButton* button : {control->getAddButton(), control->getRemoveButton(), control->getUpButton(),
                                   control->getDownButton()})
        ASSERT_NE(button, nullptr);
    EXPECT_EQ(control->getMainWidget(), nullptr);

    control->enableInputs(false);
    EXPECT_FALSE(control->getListCtrl()->IsEnabled());
    EXPECT_FALSE(control->getDownButton()->IsEnabled());
    control->enableInputs(true);
    EXPECT_TRUE(control->getAddButton()->IsEnabled());
}

TEST_F(StringListDescriptorGUITest, SetTakesWideNarrowOrTheDefault)
{
    const auto control = make(listDescriptor());
    control->set(Wide{L"Putz", L"Ziegel \u00e4"});
    EXPECT_EQ(items(*control), (std::vector<wxString>{"Putz", wxString(L"Ziegel \u00e4")}));
    // The value comes back narrow and in UTF-8 even though it was set as wide text; the last
    // letter turns into the two bytes C3 A4.
    EXPECT_EQ(boost::any_cast<Narrow>(control->get()), (Narrow{"Putz", "Ziegel \xC3\xA4"}));

    control->set(Narrow{"brick", "\xE2\x82\xAC"});
    EXPECT_EQ(items(*control), (std::vector<wxString>{"brick", wxString(L"\u20ac")}));

    // An integer is not a list, so the descriptor's default is shown, and get() returns it as
    // well.
    control->set(42);
    EXPECT_EQ(items(*control), std::vector<wxString>{"plaster"});
    EXPECT_EQ(boost::any_cast<Narrow>(control->get()), Narrow{"plaster"});
    EXPECT_TRUE(reports.binds.empty()) << "set never reports";

    ParameterMap noDefault = listDescriptor();
    noDefault["default"] = Wide{L"ignored"};
    const auto empty = make(noDefault, wxString(), 1, 0);
    empty->set(boost::any());
    EXPECT_TRUE(items(*empty).empty()) << "only a narrow list serves as default";
}

TEST_F(StringListDescriptorGUITest, AddRemoveAndMoveReportTheListInOrder)
{
    const auto control = make(listDescriptor());
    control->set(Narrow{});
    press(control->getAddButton());
    EXPECT_EQ(items(*control), std::vector<wxString>{"New item"});
    EXPECT_EQ(reported(*control), Wide{L"New item"});
    EXPECT_EQ(control->getListCtrl()->GetSelectedItemCount(), 0) << "the new item is not selected";
    EXPECT_EQ(reports.binds, std::vector<std::string>{"layers"});

    // Add left nothing selected, so Remove has no item to act on and must not report. The item has
    // to be selected before it can go.
    press(control->getRemoveButton());
    EXPECT_EQ(reports.binds.size(), 1u) << "nothing selected: nothing removed";
    select(*control, 0);
    press(control->getRemoveButton());
    EXPECT_EQ(reports.binds.size(), 2u);
    EXPECT_EQ(reported(*control), Wide{}) << "removing the only item";

    control->set(Narrow{"a", "b", "c"});
    // The counts start afresh here, so that the refused moves can be checked against an empty list
    // of reports.
    reports.binds.clear();
    // Moves that cannot happen change and report nothing.
    press(control->getUpButton());
    press(control->getDownButton());
    // The first item cannot go up and the last one, index 2, cannot go down.
    select(*control, 0);
    press(control->getUpButton());
    select(*control, 2);
    press(control->getDownButton());
    EXPECT_TRUE(reports.binds.empty());
    EXPECT_EQ(items(*control), (std::vector<wxString>{"a", "b", "c"}));

    // Takes the selection off item 2, so that item 0 is the only one the next press can move.
    control->getListCtrl()->SetItemState(2, 0, wxLIST_STATE_SELECTED);
    select(*control, 0);
    press(control->getDownButton());
    EXPECT_EQ(reported(*control), (Wide{L"b", L"a", L"c"}));
    EXPECT_EQ(control->getListCtrl()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1)
        << "the moved item stays selected";
    // Neither press is preceded by a new selection, so this works only if the selection follows
    // the moved item. From b, a, c, Down gives b, c, a and Up gives b, a, c again. With the first
    // move that makes three reports.
    press(control->getDownButton());
    press(control->getUpButton());
    EXPECT_EQ(reported(*control), (Wide{L"b", L"a", L"c"}));
    EXPECT_EQ(reports.binds.size(), 3u);
}

TEST_F(StringListDescriptorGUITest, LabelEditReportsAfterTheListTookTheText)
{
    const auto control = make(listDescriptor());
    control->set(Narrow{"one", "two", "three"});
    wxListCtrl* list = control->getListCtrl();

    ASSERT_NE(list->EditLabel(1), nullptr);
    list->GetEditControl()->SetValue("abc");
    // The argument says whether to cancel, so false accepts the typed text. The list announces the
    // end of the edit before it has stored the new text, and a report sent at once would carry the
    // old one; it is therefore put off until the pending events run.
    list->EndEditLabel(false);
    EXPECT_TRUE(reports.binds.empty()) << "deferred to the next turn of the event loop";
    ci::test::processPendingEvents();
    EXPECT_EQ(reports.binds, std::vector<std::string>{"layers"});
    EXPECT_EQ(reported(*control), (Wide{L"one", L"abc", L"three"}));

    ASSERT_NE(list->EditLabel(0), nullptr);
    list->GetEditControl()->SetValue("ignored");
    // Cancelled this time: the typed text is thrown away and the list stays as it was, but a
    // report still follows.
    list->EndEditLabel(true);
    ci::test::processPendingEvents();
    EXPECT_EQ(reports.binds.size(), 2u) << "a cancelled edit reports too";
    EXPECT_EQ(reported(*control), (Wide{L"one", L"abc", L"three"}));
}

TEST_F(StringListDescriptorGUITest, OnlyAStoredSizeSizesTheList)
{
    ParameterMap pair = listDescriptor();
    // A pair of integers is a valid size for the text field control, but this list accepts only a
    // stored wxSize. It therefore keeps its natural size and fits the column to the longest text.
    pair["size"] = std::vector<boost::any>{boost::any(150), boost::any(90)};
    const auto natural = make(pair);
    EXPECT_EQ(natural->getListCtrl()->GetMinSize(), wxDefaultSize) << "a list of two ints is ignored";
    natural->set(Narrow{"a rather long layer name"});
    EXPECT_GT(natural->getListCtrl()->GetColumnWidth(0), 40) << "the column fits its items";

    ParameterMap sized = listDescriptor();
    sized["size"] = wxSize(150, 90);
    const auto fixed = make(sized, wxString(), 1, 0);
    EXPECT_EQ(fixed->getListCtrl()->GetMinSize(), wxSize(150, 90));
    fixed->set(Narrow{"x"});
    // With a stored size the column takes the full width of 150, however short the item is.
    EXPECT_EQ(fixed->getListCtrl()->GetColumnWidth(0), 150);
}

TEST_F(StringListDescriptorGUITest, ButtonsWorkUnderThePointer)
{
    // Away from the other tests' windows, for the simulated clicks.
    frame->Move(660, 420);
    const auto control = make(listDescriptor());
    control->set(Narrow{"a", "b"});
    ASSERT_TRUE(clickWithSimulator(control->getAddButton(), [&] { return !reports.binds.empty(); }));
    // With nothing selected, Add puts the new item at the top, ahead of "a" and "b".
    EXPECT_EQ(reported(*control), (Wide{L"New item", L"a", L"b"}));
    // The new item has pushed "a" to index 1, so this selects "a", and moving it down swaps it
    // with "b".
    select(*control, 1);
    ASSERT_TRUE(clickWithSimulator(control->getDownButton(), [&] { return reports.binds.size() == 2; }));
    EXPECT_EQ(reported(*control), (Wide{L"New item", L"b", L"a"}));
}

TEST(ControlIconsTest, FolderFirstThenTheResourceFolder)
{
    TemporaryFolder folder;
    folder.addIcon("paramsPanelPlus.png", *wxRED);
    struct Case
    {
        const char* what;
        wxString folder;
        const char* name;
        wxString expected;
    };
    // Passed through wxFileName to get the platform's separators. The folder with a trailing
    // separator has to give this same path, without a doubled one.
    const wxString inFolder =
        wxFileName(folder.path() + "/Icons/paramsPanelPlus.png").GetFullPath();
    // An icon is taken from the folder only if the file is really there. In the other cases the
    // answer is a relative path, which is resolved against the working directory.
    const std::vector<Case> cases = {
        {"no folder", wxString(), "paramsPanelPlus.png", "Icons/paramsPanelPlus.png"},
        {"folder holds it", folder.path(), "paramsPanelPlus.png", inFolder},
        {"folder with a separator", folder.path() + "/", "paramsPanelPlus.png", inFolder},
        {"folder lacks it", folder.path(), "paramsPanelUp.png", "Icons/paramsPanelUp.png"},
        {"folder missing", folder.path() + "/nowhere", "paramsPanelPlus.png", "Icons/paramsPanelPlus.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controlIconPath(c.folder, c.name), c.expected) << c.what;
}

TEST_F(StringListDescriptorGUITest, IconsComeFromTheFolderOrTheResourceFolderWithoutChangingDirectory)
{
    // The plus picture exists in both folders in different colours, the minus picture only among
    // the resources, and the picture for Up in neither. The colour on each button thus shows where
    // its icon came from.
    TemporaryFolder panelFolder;
    panelFolder.addIcon("paramsPanelPlus.png", *wxRED);
    TemporaryFolder resources;
    resources.addIcon("paramsPanelPlus.png", *wxBLUE);
    resources.addIcon("paramsPanelMinus.png", *wxGREEN);

    // The test stands in for the application, which makes its resource
    // folder the working directory at start-up.
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(resources.path()));
    // Made by the factory, which hands it the panel's folder string.
    const auto made = ControlsCreator::createParamDescriptorGUI(listDescriptor(), reports.callback(), {}, nullptr, 1,
                                                                panelFolder.path());
    auto* control = dynamic_cast<StringListDescriptorGUI*>(made.get());
    ASSERT_NE(control, nullptr);
    control->init(&creator);
    control->createGUI(panel, sizer, style, 0, 0);
    const auto plain = make(listDescriptor(), wxString(), 1, 0);
    // The directory is noted while the controls exist and then put back before the expectations
    // are checked, so a failure among them does not leave later tests in a folder that is about to
    // be removed.
    const wxString during = wxGetCwd();
    wxSetWorkingDirectory(before);
    EXPECT_EQ(during, resources.path()) << "createGUI leaves the working directory alone";

    EXPECT_EQ(centreOf(control->getAddButton()->GetBitmap()), *wxRED) << "the panel's folder first";
    EXPECT_EQ(centreOf(control->getRemoveButton()->GetBitmap()), *wxGREEN) << "then the resource folder";
    EXPECT_EQ(centreOf(control->getUpButton()->GetBitmap()), wxTransparentColour) << "a missing icon is blank";
    // The control without a folder shows the resource picture, although the panel's folder holds
    // one of the same name.
    EXPECT_EQ(centreOf(plain->getAddButton()->GetBitmap()), *wxBLUE);
}

using SeparatorDescriptorGUITest = PanelTest;

TEST_F(SeparatorDescriptorGUITest, SpanGivesCellsAndTheValueStaysEmpty)
{
    ControlsCreator creator(nullptr, nullptr, style, {}, {}, nullptr, wxString());
    // Without a span the line takes a single cell; the second control below covers four columns
    // and counts them all. Both separators are given empty callbacks, as they have no value to
    // report.
    SeparatorDescriptorGUI single({{"type", std::string("separator")}}, {}, {}, nullptr);
    single.init(&creator);
    single.createGUI(panel, sizer, style, 0, 1);
    ASSERT_NE(dynamic_cast<wxStaticLine*>(single.getLine()), nullptr);
    EXPECT_EQ(cellOf(sizer, single.getLine()), wxGBPosition(0, 1));
    EXPECT_EQ(sizer->FindItem(single.getLine())->GetSpan(), wxGBSpan(1, 1));
    EXPECT_EQ(single.getRows(), 1);
    EXPECT_EQ(single.getCols(), 1);

    SeparatorDescriptorGUI wide({{"type", std::string("separator")}, {"span", wxGBSpan(1, 4)}}, {}, {}, nullptr);
    wide.init(&creator);
    wide.createGUI(panel, sizer, style, 1, 0);
    EXPECT_EQ(sizer->FindItem(wide.getLine())->GetSpan(), wxGBSpan(1, 4));
    EXPECT_EQ(wide.getCols(), 4);
    EXPECT_EQ(wide.getDescriptorChoice(), -1);

    // A separator holds no value, so whatever is set, get() stays empty. Code that goes through
    // all controls can call both without a special case.
    for (const boost::any& value : {boost::any(1), boost::any(std::string("x")), boost::any()})
    {
        wide.set(value);
        EXPECT_TRUE(wide.get().empty());
    }
    wxPoint corner;
    wide.getTopLeftCorner(corner);
    EXPECT_EQ(corner, wide.getLine()->GetPosition());
}

TEST_F(SeparatorDescriptorGUITest, ThemedLineIsTwoPixelsInTheSeparatorColour)
{
    ParamDescriptorGUI::m_bUseCustomControls = true;
    ControlsCreator creator(nullptr, nullptr, style, {}, {}, nullptr, wxString());
    const auto layout = makeLayout();
    creator.setGraphicLayout(layout);
    // The stored size must not decide how the themed line looks: it is 2 pixels high despite the
    // 40, and wider than the 50 because it stretches over its four columns.
    SeparatorDescriptorGUI line({{"type", std::string("separator")}, {"span", wxGBSpan(1, 4)}, {"size", wxSize(50, 40)}},
                                {}, {}, nullptr);
    line.init(&creator);
    line.createGUI(panel, sizer, style, 0, 0);
    // Something beside it in the grid, so that the columns have a width.
    sizer->Add(new wxTextCtrl(panel, wxID_ANY), wxGBPosition(1, 0), wxGBSpan(1, 4), wxEXPAND);
    panel->Layout();
    ci::test::processPendingEvents();

    wxWindow* drawn = line.getLine();
    // The themed form is a window that draws itself and not a wxStaticLine, so its colour has to
    // be read from the drawn picture.
    ASSERT_EQ(dynamic_cast<wxStaticLine*>(drawn), nullptr);
    EXPECT_EQ(drawn->GetSize().y, 2);
    EXPECT_GT(drawn->GetSize().x, 50) << "across the four columns";
    const wxImage image = ci::test::drawnImage(*drawn);
    ASSERT_TRUE(image.IsOk());
    const wxColour& expected = layout->m_gridColor;
    // The points cover both pixel rows and the left, middle and right of the line, one pixel in
    // from either end. For a width of 200 they are (1, 0), (100, 1) and (198, 1).
    for (const wxPoint& p : {wxPoint(1, 0), wxPoint(image.GetWidth() / 2, 1), wxPoint(image.GetWidth() - 2, 1)})
    {
        EXPECT_EQ(wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)), expected)
            << p.x << "," << p.y;
    }
}

} // namespace string_list_separator_test
