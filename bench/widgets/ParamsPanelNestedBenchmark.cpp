// A parameter panel in navigation-tree mode over a three-level map of 500
// numbers (10 named nested maps of 10 named nested maps of 5 doubles): the
// rebuild decision plus the selective copy of the whole map, and 1000
// setParameters with fitting values while the panel shows the first nested
// level, beside full rebuilds (setDescriptors) of the same panel in the same
// run. Also checks that the value updates create and destroy no window. The
// nested-map controls run with the filling value check, as the application
// sets it at start-up.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/widgets/params_panel_nested_bench

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "../common/Timing.h"

#include "parameter/ParameterMap.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/treectrl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int kOuter = 10;
constexpr int kInner = 10;
constexpr int kLeaves = 5;
constexpr int kRuns = 1000;
constexpr int kRebuilds = 50;

using bench::Clock;
using bench::millisecondsSince;
using TorviKastelworksWidgets::ParamDescriptorGUIStyle;
using TorviKastelworksWidgets::TorviParamsPanel;

ci::ParameterMap number(const std::string& bind)
{
    return {{"bind", bind}, {"type", std::string("double")}, {"name", std::wstring(L"Value")}, {"default", 0.0}};
}

ci::ParameterMap nestedMap(const std::string& bind, const std::vector<ci::ParameterMap>& members)
{
    return {{"bind", bind},
            {"type", std::string("parameter_map")},
            {"name", std::wstring(L"Group")},
            {"__descriptor_name__", bind},
            {"parameter_map", members}};
}

std::vector<ci::ParameterMap> makeDescriptors()
{
    std::vector<ci::ParameterMap> outer;
    for (int i = 0; i < kOuter; ++i)
    {
        std::vector<ci::ParameterMap> inner;
        for (int j = 0; j < kInner; ++j)
        {
            std::vector<ci::ParameterMap> leaves;
            for (int k = 0; k < kLeaves; ++k)
                leaves.push_back(number("x" + std::to_string(k)));
            inner.push_back(nestedMap("n" + std::to_string(j), leaves));
        }
        outer.push_back(nestedMap("m" + std::to_string(i), inner));
    }
    return outer;
}

ci::ParameterMap makeValues(int run)
{
    ci::ParameterMap root;
    for (int i = 0; i < kOuter; ++i)
    {
        const std::string outerBind = "m" + std::to_string(i);
        ci::ParameterMap outer{{"__descriptor_name__", outerBind}};
        for (int j = 0; j < kInner; ++j)
        {
            const std::string innerBind = "n" + std::to_string(j);
            ci::ParameterMap inner{{"__descriptor_name__", innerBind}};
            for (int k = 0; k < kLeaves; ++k)
                inner["x" + std::to_string(k)] = 0.001 * (run + i * 100 + j * 10 + k);
            outer[innerBind] = inner;
        }
        root[outerBind] = outer;
    }
    return root;
}

wxTreeCtrl* treeOf(wxWindow& panel)
{
    for (wxWindow* child : panel.GetChildren())
        if (auto* tree = dynamic_cast<wxTreeCtrl*>(child))
            return tree;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr,
                     "params_panel_nested_bench: the toolkit did not start (is a display set? run under xvfb-run)\n");
        return 1;
    }
    TorviKastelworksWidgets::ParameterMapDescriptorGUI::m_bValueCompleteCheck = false;
    int status = 0;
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "nested params panel bench", wxDefaultPosition, wxSize(900, 900));
        ParamDescriptorGUIStyle style;
        style.navigationTree = 1;
        auto* panel = new TorviParamsPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 0, 0,
                                           2, 5, 5, "TorviParamsPanel", style, {});
        frame->Show();
        const std::vector<ci::ParameterMap> descriptors = makeDescriptors();
        std::vector<ci::ParameterMap> values;
        for (int run = 0; run < kRuns; ++run)
            values.push_back(makeValues(run));

        panel->setDescriptors(descriptors, values[0]);
        wxTreeCtrl* tree = treeOf(*panel);
        wxTreeItemIdValue cookie;
        const wxTreeItemId first = tree != nullptr ? tree->GetFirstChild(tree->GetRootItem(), cookie) : wxTreeItemId();
        if (!first.IsOk())
        {
            std::fprintf(stderr, "params_panel_nested_bench: the tree has no nested level\n");
            return 1;
        }

        // The rebuild decision and the selective copy over the whole map.
        ci::ParameterMap copy;
        int rebuildsAsked = 0;
        const Clock::time_point checkStart = Clock::now();
        for (int run = 0; run < kRuns; ++run)
        {
            const ci::ParameterMap& given = values[static_cast<size_t>(run)];
            rebuildsAsked += panel->needRegeneration(given, nullptr) ? 1 : 0;
            TorviParamsPanel::selectiveCopy(given, copy, descriptors, false);
        }
        const double checks = millisecondsSince(checkStart) / kRuns;

        // Value updates while the first nested level is shown.
        tree->SelectItem(first);
        const size_t windows = panel->GetChildren().size();
        const Clock::time_point updateStart = Clock::now();
        for (int run = 0; run < kRuns; ++run)
            panel->setParameters(values[static_cast<size_t>(run)]);
        const double updates = millisecondsSince(updateStart) / kRuns;
        const bool sameWindows = panel->GetChildren().size() == windows && panel->getParameterPath().size() == 1;

        const Clock::time_point rebuildStart = Clock::now();
        for (int run = 0; run < kRebuilds; ++run)
        {
            panel->setDescriptors(descriptors, values[static_cast<size_t>(run)]);
            wxTheApp->ProcessPendingEvents();
        }
        const double rebuilds = millisecondsSince(rebuildStart) / kRebuilds;

        std::printf("nested params panel, %d numbers in three levels (tree mode, popups)\n",
                    kOuter * kInner * kLeaves);
        std::printf("  needRegeneration + selectiveCopy, per call   %9.3f ms   (%.3f of a rebuild, target < 0.05)\n",
                    checks, checks / rebuilds);
        std::printf("  setParameters at a nested level, per call    %9.3f ms   (%.3f of a rebuild, target < 0.05)\n",
                    updates, updates / rebuilds);
        std::printf("  setDescriptors full rebuild, per call        %9.3f ms\n", rebuilds);
        std::printf("  rebuilds asked for fitting values            %9d\n", rebuildsAsked);
        std::printf("  windows unchanged by updates                 %9s\n", sameWindows ? "yes" : "NO");
        if (!sameWindows || rebuildsAsked != 0)
            status = 2;
        frame->Destroy();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
