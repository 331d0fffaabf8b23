#include "ControlTestSupport.h"
#include "ParamsPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/DoubleDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StrictNumberCheck.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsScrolledDlg.h"
#include "wxTorviScrollBar/TorviScrollBar.h"

#include "parameter/ParameterMap.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace params_dialogs_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

ParameterMap lengthDescriptor(const std::string& bind, bool readOnly = false)
{
    return {{"bind", bind},
            {"type", std::string("double")},
            {"name", std::wstring(L"Length")},
            {"read_only", readOnly}};
}

std::vector<ParameterMap> longList(int count)
{
    std::vector<ParameterMap> descriptors;
    for (int i = 0; i < count; ++i)
        descriptors.push_back(lengthDescriptor("p" + std::to_string(i)));
    return descriptors;
}

void waitShown(wxWindow* window)
{
    for (int i = 0; i < 200 && !window->IsShownOnScreen(); ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    ci::test::processPendingEvents();
}

void click(wxButton* button)
{
    wxCommandEvent clicked(wxEVT_BUTTON, button->GetId());
    clicked.SetEventObject(button);
    button->ProcessWindowEvent(clicked);
}

// Runs the dialog modally; `during` runs inside the modal loop and must end it.
int runModal(wxDialog& dialog, const std::function<void()>& during)
{
    wxTheApp->CallAfter(
        [&dialog, during]
        {
            waitShown(&dialog);
            during();
        });
    return dialog.ShowModal();
}

template <class Dialog> class ParamsDialogTest : public PanelTest
{
protected:
    std::unique_ptr<Dialog> make(const std::vector<ParameterMap>& descriptors,
                                 const ParameterMap& parameters = {}, const wxString& panelText = wxString())
    {
        auto dialog =
            std::make_unique<Dialog>(frame, descriptors, parameters, wxDEFAULT_DIALOG_STYLE, style, panelText,
                                     nullptr, nullptr, ParamDescriptorGUI::ButtonCallback());
        dialog->setParamsChangedCallback([this] { ++changes; });
        return dialog;
    }

    static wxTextCtrl* fieldOf(Dialog& dialog, const std::string& bind)
    {
        return dynamic_cast<wxTextCtrl*>(dialog.getParameterMainWidget({bind}));
    }

    int changes = 0;
};

using Dialogs = ::testing::Types<TorviParamsDlg, TorviParamsScrolledDlg>;
TYPED_TEST_SUITE(ParamsDialogTest, Dialogs);

TYPED_TEST(ParamsDialogTest, ButtonsOnlyWithAnEditableDescriptor)
{
    struct Case
    {
        const char* what;
        std::vector<ParameterMap> descriptors;
        bool buttons;
    };
    const std::vector<Case> cases = {
        {"empty list", {}, false},
        {"all read-only", {lengthDescriptor("a", true), lengthDescriptor("b", true)}, false},
        {"one editable", {lengthDescriptor("a", true), lengthDescriptor("b")}, true},
    };
    for (const Case& c : cases)
    {
        auto dialog = this->make(c.descriptors);
        EXPECT_EQ(dialog->GetTitle(), "Parameters") << c.what;
        EXPECT_EQ(dialog->getOkButton()->IsShown(), c.buttons) << c.what;
        EXPECT_EQ(dialog->getCancelButton()->IsShown(), c.buttons) << c.what;
        if (!c.buttons)
        {
            wxDialog* window = dialog.get();
            EXPECT_EQ(runModal(*dialog, [window] { window->Close(); }), wxID_CANCEL)
                << c.what << ": the close box cancels";
        }
    }
}

TYPED_TEST(ParamsDialogTest, OkSyncsTheFieldBeingTyped)
{
    auto dialog = this->make({lengthDescriptor("a")}, {{"a", 1.0}});
    TypeParam* window = dialog.get();
    const int result =
        runModal(*dialog,
                 [window]
                 {
                     // A failed check must still end the modal loop.
                     if (wxTextCtrl* field = ParamsDialogTest<TypeParam>::fieldOf(*window, "a"))
                     {
                         field->SelectAll();
                         ci::test::typeInto(*field, "2.5");
                     }
                     click(window->getOkButton());
                 });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(boost::any_cast<double>(dialog->getParameters().at("a")), 2.5);
    EXPECT_EQ(this->changes, 1);
}

TYPED_TEST(ParamsDialogTest, OkRefusesAStrictFieldThatHoldsNoNumber)
{
    ParameterMap strict = lengthDescriptor("a");
    strict["strict"] = true;
    auto dialog = this->make({strict}, {{"a", 1.0}});
    TypeParam* window = dialog.get();
    ci::test::ModalDialogAnswers answers;
    bool openAfterRefusal = false;
    answers.whileShown(
        [&](wxDialog&)
        {
            wxTextCtrl* field = ParamsDialogTest<TypeParam>::fieldOf(*window, "a");
            if (field)
                field->ChangeValue("abc");
            answers.answer(wxID_OK); // the error box
            click(window->getOkButton());
            openAfterRefusal = window->IsShown();
            if (field)
                field->ChangeValue("2.5");
            click(window->getOkButton());
        });
    EXPECT_EQ(window->ShowModal(), wxID_OK);
    EXPECT_TRUE(openAfterRefusal) << "OK over a text that is no number closed the dialog";
    ASSERT_EQ(answers.titles().size(), 2u);
    EXPECT_EQ(answers.titles()[1], "Error");
    EXPECT_FALSE(answers.messages().back().empty());
    EXPECT_EQ(boost::any_cast<double>(dialog->getParameters().at("a")), 2.5);
}

TYPED_TEST(ParamsDialogTest, CancelKeepsTheEditsMade)
{
    auto dialog = this->make({lengthDescriptor("a")}, {{"a", 1.0}});
    TypeParam* window = dialog.get();
    const int result =
        runModal(*dialog,
                 [window]
                 {
                     if (wxTextCtrl* field = ParamsDialogTest<TypeParam>::fieldOf(*window, "a"))
                     {
                         field->ChangeValue("4");
                         loseFocus(field);
                         field->ChangeValue("9");
                     }
                     click(window->getCancelButton());
                 });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(boost::any_cast<double>(dialog->getParameters().at("a")), 4.0)
        << "the edit that was reported stays, the unconfirmed one is not synced";
    EXPECT_EQ(this->changes, 1);
}

TYPED_TEST(ParamsDialogTest, OperationsGoToThePanel)
{
    auto dialog = this->make({lengthDescriptor("a"), lengthDescriptor("b")}, {}, "Layer 2");
    TorviParamsPanel* panel = dialog->getParamsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "TorviParamsPanel");
    EXPECT_EQ(panel->getPanelText(), "Layer 2");
    EXPECT_EQ(panel->getControlsCreator().getPanelText(), "Layer 2");
    EXPECT_EQ(dialog->getDescriptors().size(), 2u);

    dialog->setParameters({{"a", 3.0}, {"b", 4.0}});
    EXPECT_EQ(boost::any_cast<double>(dialog->getParameters().at("b")), 4.0);
    EXPECT_EQ(&dialog->getParameters(), &panel->getParameters(false));
    ASSERT_NE(this->fieldOf(*dialog, "a"), nullptr);
    EXPECT_EQ(this->fieldOf(*dialog, "a")->GetValue(), "3.00");
    EXPECT_EQ(dialog->getParameterMainWidget({"missing"}), nullptr);
    EXPECT_TRUE(dialog->showParameter({"b"}));
    EXPECT_FALSE(dialog->showParameter({"missing"}));

    auto units = boost::make_shared<ci::UnitsManager>();
    dialog->setUnitsManager(units);
    EXPECT_EQ(panel->getControlsCreator().getUnitsManager(), units);
    dialog->closeChildWindows();
    EXPECT_EQ(this->changes, 0);
}

class ParamsScrolledDlgTest : public ParamsDialogTest<TorviParamsScrolledDlg>
{
};

TEST_F(ParamsScrolledDlgTest, SizedToThePanel)
{
    auto dialog = make({lengthDescriptor("a")});
    // As high as the panel on top of the fitted dialog (the resize widens the
    // panel to the area, so only its height stays as it was measured).
    EXPECT_EQ(dialog->GetSize().y, dialog->getParamsPanel()->GetSize().y + dialog->GetBestSize().y);
    EXPECT_FALSE(dialog->getVerticalScrollBar()->IsShown());
    EXPECT_FALSE(dialog->getHorizontalScrollBar()->IsShown());
    // That Return presses its OK is DialogReturnWindowTest's ("scrolled parameter dialog").
    // The whole panel fits in the area: nothing to scroll.
    const wxSize panelSize = dialog->getParamsPanel()->GetBestSize();
    const wxSize area = dialog->getScrolledArea()->GetClientSize();
    EXPECT_GE(area.x, panelSize.x);
    EXPECT_GE(area.y, panelSize.y);
    EXPECT_GE(dialog->GetSize().x, panelSize.x + 8 + 40);
}

TEST_F(ParamsScrolledDlgTest, LongListScrollsInsideTheScreen)
{
    auto dialog = make(longList(80));
    const wxRect screen = wxDisplay(0U).GetClientArea();
    EXPECT_LE(dialog->GetSize().y, screen.height) << "OK and Cancel stay on the screen";
    dialog->Show();
    waitShown(dialog.get());
    wxScrolledWindow* area = dialog->getScrolledArea();
    EXPECT_GT(dialog->getParamsPanel()->GetSize().y, area->GetClientSize().y);
    EXPECT_TRUE(area->IsScrollbarShown(wxVERTICAL)) << "the area's own bar";
    EXPECT_FALSE(dialog->getVerticalScrollBar()->IsShown()) << "not the themed one";

    EXPECT_FALSE(dialog->showParameter({}));
    EXPECT_EQ(area->GetViewStart(), wxPoint(0, 0));
    EXPECT_TRUE(dialog->showParameter({"p79"}));
    wxPoint corner;
    ASSERT_TRUE(dialog->getParamsPanel()->getParameterTopLeft({"p79"}, corner));
    int unitY = 0;
    area->GetScrollPixelsPerUnit(nullptr, &unitY);
    EXPECT_GT(area->GetViewStart().y, 0);
    // The last row is at the bottom: the area scrolls as far as it can
    // towards it.
    EXPECT_GE(area->GetViewStart().y * unitY + area->GetClientSize().y, corner.y);
    dialog->Hide();
}

class ParamsDlgTest : public ParamsDialogTest<TorviParamsDlg>
{
};

// The plain dialog, counting its layouts, those made while it is frozen, and
// the ends of its frozen spells.
class LayoutCountingDlg : public TorviParamsDlg
{
public:
    using TorviParamsDlg::TorviParamsDlg;

    bool Layout() override
    {
        ++layouts;
        if (IsFrozen())
            ++frozenLayouts;
        return TorviParamsDlg::Layout();
    }

    int layouts = 0;
    int frozenLayouts = 0;
    int thaws = 0;

protected:
    void DoThaw() override
    {
        ++thaws;
        TorviParamsDlg::DoThaw();
    }
};

TEST_F(ParamsDlgTest, GrowingPanelRefitsTheDialog)
{
    auto dialog = std::make_unique<LayoutCountingDlg>(
        frame, std::vector<ParameterMap>{lengthDescriptor("a")}, ParameterMap(), wxDEFAULT_DIALOG_STYLE,
        style, wxString(), nullptr, nullptr, ParamDescriptorGUI::ButtonCallback());
    dialog->Show();
    waitShown(dialog.get());
    const int before = dialog->GetSize().y;
    dialog->layouts = 0;
    dialog->frozenLayouts = 0;
    dialog->thaws = 0;
    dialog->getParamsPanel()->setDescriptors(longList(6), {});
    // One refit, made before the rebuild returns, with every layout of it
    // (the toolkit's own after the resize included) inside the frozen spell.
    EXPECT_EQ(dialog->thaws, 1);
    EXPECT_GE(dialog->layouts, 1);
    EXPECT_EQ(dialog->frozenLayouts, dialog->layouts);
    ci::test::processPendingEvents();
    EXPECT_GT(dialog->GetSize().y, before);
    EXPECT_FALSE(dialog->IsFrozen());
    // In the dialog's client coordinates: the buttons' row follows the panel.
    EXPECT_GE(dialog->getOkButton()->GetParent()->GetPosition().y,
              dialog->getParamsPanel()->GetRect().GetBottom())
        << "OK stays below the panel";
    EXPECT_GE(dialog->GetClientSize().y, dialog->getParamsPanel()->GetBestSize().y);
    dialog->Hide();
}

// The first window of class T below `window`, depth first.
template <class T> T* firstBelow(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (T* deeper = firstBelow<T>(child))
            return deeper;
    }
    return nullptr;
}

wxTextCtrl* strictFieldBelow(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (dynamic_cast<StrictNumberValidator*>(child->GetValidator()))
            return dynamic_cast<wxTextCtrl*>(child);
        if (wxTextCtrl* deeper = strictFieldBelow(child))
            return deeper;
    }
    return nullptr;
}

TEST_F(ParamsDlgTest, StrictLimitsAreCheckedInTheShownUnitAndOnPagesBehind)
{
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"US");
    const ParameterMap thickness{{"bind", std::string("thickness")}, {"type", std::string("double")},
                                 {"name", std::wstring(L"Thickness")}, {"unit", std::wstring(L"m")},
                                 {"min", 0.0},                        {"max", 1.0},
                                 {"strict", true}};
    const auto page = [](const char* bind, std::vector<ParameterMap> descriptors)
    {
        return ParameterMap{{"bind", std::string(bind)},
                            {"type", std::string("parameter_map")},
                            {"name", std::wstring(L"Page")},
                            {"parameter_map", std::move(descriptors)}};
    };
    ParamDescriptorGUIStyle tabbed = style;
    tabbed.subPanelsMode = 1;
    TorviParamsDlg dialog(frame, {page("first", {lengthDescriptor("a")}), page("second", {thickness})},
                          ParameterMap(), wxDEFAULT_DIALOG_STYLE, tabbed, wxString(), units, nullptr,
                          ParamDescriptorGUI::ButtonCallback());
    dialog.Show();
    waitShown(&dialog);
    wxTextCtrl* field = strictFieldBelow(&dialog);
    ASSERT_NE(field, nullptr);

    // The field shows feet: 1 m is 3.28084 ft.
    const wxString outside = wxT("Thickness must be between 0 and 3.28084.");
    struct Case
    {
        const char* typed;
        wxString refusal;
    };
    const std::vector<Case> cases{{"3", wxString()}, {"3.28", wxString()}, {"3.3", outside}, {"-0.1", outside}};
    auto* book = firstBelow<wxBookCtrlBase>(&dialog);
    ASSERT_NE(book, nullptr);
    book->SetSelection(1);
    ci::test::processPendingEvents();
    for (const Case& c : cases)
    {
        field->ChangeValue(c.typed);
        StrictNumberValidator* refused = findRefusedField(&dialog);
        EXPECT_EQ(refused ? refused->refusal() : wxString(), c.refusal) << c.typed;
    }

    // Typed, then another page chosen: OK still finds the field and brings its page forward.
    field->ChangeValue("7");
    book->SetSelection(0);
    ci::test::processPendingEvents();
    ASSERT_FALSE(field->IsShownOnScreen());
    StrictNumberValidator* refused = findRefusedField(&dialog);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->textCtrl(), field);
    bringToFront(*field);
    ci::test::processPendingEvents();
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_TRUE(field->IsShownOnScreen());
    dialog.Hide();
}

} // namespace params_dialogs_test
