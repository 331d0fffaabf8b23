// Parameter paths through the nested maps of a real panel: "tabbed" maps on
// the sub-panel notebook, read-only "popup" maps whose dialogs open once the
// event loop runs, and the styles that paths do not enter; and the
// notebook's page changes made through the notebook's own calls.

#include "NestedPanelTestSupport.h"

#include "GuiTestEnvironment.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsWindow.h"

#include "parameter/ParameterMap.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/dialog.h>

#include <string>
#include <vector>

namespace params_panel_paths_test
{

using ci::ParameterMap;
using namespace params_panel_test;
using namespace TorviKastelworksWidgets;

// A read-only popup map "pop" holding y.
ParameterMap readOnlyPopup(const char* bind, const char* mapStyle)
{
    ParameterMap d = mapDescriptor(bind, L"Popup", mapStyle, {numberDescriptor("y", 2.0)});
    d["read_only"] = true;
    return d;
}

class ParamsPanelPathsTest : public NestedPanelTest
{
protected:
    // Two tabbed runs t1, t2 (x and the popup "pop"), beside maps of the
    // styles paths do not enter and a plain field.
    static std::vector<ParameterMap> descriptors()
    {
        std::vector<ParameterMap> list{numberDescriptor("plain", 0.5)};
        for (const char* bind : {"t1", "t2"})
            list.push_back(mapDescriptor(bind, L"Run", "tabbed",
                                         {numberDescriptor("x", 1.0), readOnlyPopup("pop", "popup")}));
        list.push_back(readOnlyPopup("rt", "popup_rt"));
        list.push_back(mapDescriptor("placed", L"Placed", "in_place", {numberDescriptor("y", 2.0)}));
        list.push_back(mapDescriptor("unstyled", L"Unstyled", nullptr, {numberDescriptor("y", 2.0)}));
        return list;
    }

    wxAuiNotebook* notebook() const { return top->getControlsCreator().getSubPanelsNotebook(); }
    ParameterMapDescriptorGUI* popupOf(const char* run) const
    {
        TorviParamsPanel* page = nestedPanel(*top, run);
        return page != nullptr ? controlOf<ParameterMapDescriptorGUI>(*page, "pop") : nullptr;
    }
    static bool shown(const ParameterMapDescriptorGUI* map)
    {
        return map != nullptr && map->m_pSubDlg && map->m_pSubDlg->IsShown();
    }
};

TEST_F(ParamsPanelPathsTest, ShowParameterSelectsPagesAndOpensPopupsWhenTheEventLoopRuns)
{
    makeTop(descriptors());
    ASSERT_NE(notebook(), nullptr);
    notebook()->ChangeSelection(0);

    EXPECT_TRUE(top->showParameter({"plain"}));
    EXPECT_TRUE(top->showParameter({"t2", "x"}));
    EXPECT_EQ(notebook()->GetSelection(), 1);
    EXPECT_TRUE(top->showParameter({"t1"}));
    EXPECT_EQ(notebook()->GetSelection(), 0);

    EXPECT_TRUE(top->showParameter({"t2", "pop", "y"}));
    EXPECT_EQ(notebook()->GetSelection(), 1);
    ParameterMapDescriptorGUI* pop = popupOf("t2");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(shown(pop)) << "not before the event loop runs";
    ci::test::processPendingEvents();
    EXPECT_TRUE(shown(pop));
    EXPECT_FALSE(pop->m_pSubDlg->IsModal());

    // Closed, as the popup of the page shown would follow the page changes below.
    top->closeChildWindows();
    ASSERT_FALSE(shown(pop));
    const struct
    {
        const char* what;
        std::vector<std::string> path;
        bool selectAnswers; // a path into a popup is not followed by selectInputContent
    } unreachable[] = {
        {"empty", {}, false},
        {"no such key", {"missing"}, false},
        {"no such key on the page", {"t1", "missing"}, false},
        {"no such key in the popup", {"t1", "pop", "missing"}, true},
        {"popup_rt", {"rt", "y"}, false},
        {"in_place", {"placed", "y"}, false},
        {"no style", {"unstyled", "y"}, false},
    };
    for (const auto& c : unreachable)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(top->showParameter(c.path));
        EXPECT_EQ(top->getParameterMainWidget(c.path), nullptr);
        EXPECT_EQ(top->selectInputContent(c.path), c.selectAnswers);
    }
    ci::test::processPendingEvents();
    EXPECT_FALSE(shown(popupOf("t1"))) << "a path that failed opens nothing";
}

TEST_F(ParamsPanelPathsTest, PositionsAndWidgetsFollowTheSameRoutes)
{
    makeTop(descriptors());
    TorviParamsPanel* second = nestedPanel(*top, "t2");
    ASSERT_NE(second, nullptr);

    wxPoint corner(3, 4);
    ASSERT_TRUE(top->getParameterTopLeft({"t2", "x"}, corner));
    wxPoint inside;
    second->getControls().at("x")->getTopLeftCorner(inside);
    EXPECT_EQ(corner, wxPoint(3, 4) + notebook()->GetPosition() + second->GetPosition() + inside);
    EXPECT_EQ(notebook()->GetSelection(), 1);

    wxPoint button;
    ASSERT_TRUE(top->getParameterTopLeft({"t2", "pop", "y"}, button));
    EXPECT_EQ(button, notebook()->GetPosition() + second->GetPosition() + popupOf("t2")->m_pEditButton->GetPosition())
        << "the popup's button ends the walk";
    wxPoint none;
    EXPECT_FALSE(top->getParameterTopLeft({"placed", "y"}, none));

    EXPECT_EQ(top->getParameterMainWidget({"t2", "x"}), second->getControls().at("x")->getMainWidget());
    EXPECT_EQ(top->getParameterMainWidget({"t2"}), second);
    wxWindow* dialog = top->getParameterMainWidget({"t1", "pop"});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog, popupOf("t1")->m_pSubDlg.get());
    TorviParamsWindow* window = popupOf("t1")->getSubDlg();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(top->getParameterMainWidget({"t1", "pop", "y"}),
              window->getParamsPanel()->getControls().at("y")->getMainWidget());

    notebook()->ChangeSelection(0);
    EXPECT_TRUE(top->selectInputContent({"t2", "x"}));
    EXPECT_EQ(notebook()->GetSelection(), 1);
    EXPECT_TRUE(top->selectInputContent({"t1", "pop", "y"})) << "a popup only answers";
    EXPECT_EQ(notebook()->GetSelection(), 0);
    ci::test::processPendingEvents();
    EXPECT_FALSE(shown(popupOf("t1")));
}

TEST_F(ParamsPanelPathsTest, NotebookPageChangesReportAndMoveAnOpenPopup)
{
    makeTop({numberDescriptor("plain", 0.5)});
    EXPECT_EQ(top->getSubpanelsNotebookSelection(), -1) << "no tabbed maps";

    top->setDescriptors(descriptors(), {});
    notebook()->ChangeSelection(0);
    std::vector<int> pages;
    top->setSubPanelsPageChangedCallback([&pages](int page) { pages.push_back(page); });
    ASSERT_TRUE(top->showParameter({"t1", "pop"}));
    ci::test::processPendingEvents();
    ASSERT_TRUE(shown(popupOf("t1")));
    ASSERT_FALSE(shown(popupOf("t2")));

    notebook()->SetSelection(1);
    EXPECT_EQ(pages.back(), 1);
    EXPECT_FALSE(shown(popupOf("t1"))) << "hidden with its page";
    ci::test::processPendingEvents();
    EXPECT_TRUE(shown(popupOf("t2"))) << "the same nested map's popup on the new page";
    EXPECT_EQ(top->getSubpanelsNotebookSelection(), 1);

    // While pages are added the page stays.
    top->m_bVetoPageChange = true;
    notebook()->SetSelection(0);
    top->m_bVetoPageChange = false;
    EXPECT_EQ(notebook()->GetSelection(), 1);
    EXPECT_EQ(pages, (std::vector<int>{1}));
    top->closeChildWindows();
}

} // namespace params_panel_paths_test
