// The label tool window's whole refresh (updateControls) with 1,000 labels
// on visible layers, 100 of them selected: the labels list rebuilt and
// re-selected, the layers list, and the panel filled with the values the
// selected labels share. Beside it, in the same run, the reference: a panel
// of the same class filled with the multi-selection descriptors and a ready
// map, and a list of the same style filled with 1,000 rows directly.
// Target: within 1.5 times the reference.
//
// Usage: xvfb-run -a label_tool_bench [rounds, default 5]

#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelToolRules.h"
#include "LabelValidator.h"

#include "../common/Timing.h"
#include "../common/ToolkitMain.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <boost/make_shared.hpp>

#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// labelCount should be a multiple of selectedCount and must not be smaller: the selection below
// steps by their integer quotient, here 10, and a quotient of 0 would pick the first label every
// time.
constexpr int labelCount = 1000;
constexpr int selectedCount = 100;

// Handles what the windows have queued, then runs idle processing once. Pending is asked first
// because Dispatch waits when the queue is empty, and the limit of 50 ends the loop even if
// handling events keeps raising new ones.
void processPending()
{
    for (int i = 0; i < 50 && wxTheApp->Pending(); ++i)
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

int run(int rounds)
{
    using Veltrin::LabelValidator;
    const auto units = boost::make_shared<ci::UnitsManager>();
    const auto dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>();
    const auto camera = boost::make_shared<Veltrin::Camera2DGUIManager>(2.0, 1.2, 0.01, 170.0, 0.005);
    camera->setViewportSize({800, 600});
    camera->setCurrentView(Veltrin::CameraView());
    // The default-made weak_ptr is empty, so the editor works without a tag factory here.
    const auto editor = boost::make_shared<Veltrin::LabelGUIManager>(
        units, boost::weak_ptr<Veltrin::ReportTagFactory>(), nullptr, dictionary, nullptr, 40);
    editor->setCamera(camera);
    std::vector<boost::shared_ptr<LabelValidator>> labels;
    labels.reserve(labelCount);
    for (int i = 0; i < labelCount; ++i)
    {
        // Even numbers go to "__world__" and odd ones to "__screen__", 500 each.
        const auto label = editor->createLabel(i % 2 == 0 ? "__world__" : "__screen__", false);
        if (!label)
        {
            std::fprintf(stderr, "the label editor made no label\n");
            return 1;
        }
        label->setLabelParam("name", std::wstring(L"Label ") + std::to_wstring(i));
        labels.push_back(label);
    }
    Veltrin::LabelGUIManager::Selection selection;
    // Takes labels 0, 10, 20 up to 990. All these numbers are even, so the whole selection
    // consists of "__world__" labels.
    for (int i = 0; i < selectedCount; ++i)
        selection.insert(labels[static_cast<std::size_t>(i * (labelCount / selectedCount))]);

    auto* tool = new Veltrin::LabelToolFrame(nullptr);
    tool->setUnitsManager(units);
    tool->setLabelManager(editor);
    tool->Show();

    // The reference: the same panel class and list style, filled directly.
    auto* reference = new wxFrame(nullptr, wxID_ANY, "reference");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // wxLB_SORT orders rows as strings, so "Label 10" comes before "Label 2" and each Append has
    // to find its place.
    auto* list = new wxListBox(reference, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxLB_EXTENDED | wxLB_SORT | wxBORDER_STATIC);
    auto* panel = new TorviKastelworksWidgets::TorviParamsPanel(
        reference, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 6, 0, 0, 1, 5,
        "TorviParamsPanel", TorviKastelworksWidgets::ParamDescriptorGUIStyle(), {});
    panel->setUnitsManager(units);
    sizer->Add(list, 1, wxEXPAND);
    sizer->Add(panel, 0, wxEXPAND);
    // The frame takes ownership of the sizer; the list and the panel belong to it as child
    // windows.
    reference->SetSizer(sizer);
    reference->Show();
    // Has to come before m_multiDescriptors is first read below.
    LabelValidator::initDescriptors();
    // These pointers refer to maps inside the labels, which the labels vector keeps alive.
    std::vector<const ci::ParameterMap*> params;
    for (const auto& label : selection)
        params.push_back(&label->getLabelParams());
    // Worked out once, outside the clock, so the reference does not pay for finding the shared
    // values.
    const ci::ParameterMap ready = Veltrin::sharedLabelValues(LabelValidator::m_multiDescriptors, params);
    std::vector<wxString> names;
    for (const auto& label : labels)
    {
        std::wstring name;
        label->getName(name);
        names.emplace_back(name);
    }
    // Lets the events of showing both frames pass before the first round, so that they do not fall
    // into its time.
    processPending();

    std::vector<double> window;
    std::vector<double> direct;
    std::vector<double> lists;
    for (int round = 0; round < rounds; ++round)
    {
        // Selected anew before the clock starts, so each round refreshes the same 100 labels
        // whatever the last one left.
        editor->setSelectionSet(selection, false);
        auto start = bench::Clock::now();
        tool->updateControls();
        window.push_back(bench::millisecondsSince(start));
        processPending();
        // A refresh that dropped rows or selected labels would have done less work, and its time
        // would mean nothing, so the run ends with 1.
        if (editor->getSelectedLabels().size() != selection.size() ||
            tool->getLabelsListBox()->GetCount() != static_cast<unsigned int>(labelCount))
        {
            std::fprintf(stderr, "the window lost labels: %zu selected, %u rows\n",
                         editor->getSelectedLabels().size(), tool->getLabelsListBox()->GetCount());
            return 1;
        }

        editor->setSelectionSet(selection, false);
        start = bench::Clock::now();
        tool->updateLabelsList();
        lists.push_back(bench::millisecondsSince(start));
        processPending();

        start = bench::Clock::now();
        // Freeze holds back repainting until the matching Thaw. From the second round on, Clear
        // also removes the 1,000 rows of the round before, and that is timed too.
        list->Freeze();
        list->Clear();
        // The row number travels as an untyped pointer value; nothing here dereferences it, and
        // the list box does not delete such data.
        for (std::size_t i = 0; i < names.size(); ++i)
            list->Append(names[i], reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
        list->Thaw();
        panel->setDescriptors(LabelValidator::m_multiDescriptors, ready);
        direct.push_back(bench::millisecondsSince(start));
        processPending();
    }
    const double windowMs = bench::median(window);
    const double directMs = bench::median(direct);
    std::printf("updateControls, %d labels, %d selected: %.1f ms (median of %d)\n", labelCount, selectedCount,
                windowMs, rounds);
    std::printf("reference (panel with a ready map, list filled directly): %.1f ms\n", directMs);
    std::printf("ratio %.2f (target 1.5)\n", windowMs / directMs);
    // This comes from separate updateLabelsList calls, so it shows the list's share only roughly
    // and is no exact part of the updateControls time.
    std::printf("of the window's refresh, the labels list alone: %.1f ms\n", bench::median(lists));

    // Destroy only marks a top-level window for deletion; the idle processing in processPending
    // then deletes it, while editor and labels still exist.
    tool->Destroy();
    reference->Destroy();
    processPending();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A count that is missing means 5 rounds; zero, negative or unreadable ones become 1, so every
    // median has a sample.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    return bench::runWithToolkit(argv, [rounds] { return run(rounds); });
}
