// Times one cell edit of a ten-pane glazing system (19 layers) in the real
// glazing window: the edit through the grid's cell editor, the re-solve by
// ISO 15099 and the rebuild of panel and grid that follows it. Beside it, in
// the same run, its two references: gasISO15099 alone on the same system,
// and a plain wxGrid filled with the same 19 × 8 cells (in one batch, columns
// and rows auto-sized). The figure is the edit over the sum of the two
// references; medians of 21 runs.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/glazing_system/glazing_system_bench

#include "LayoutColours.h"
#include "../common/Timing.h"
#include "../common/ToolkitEvents.h"
#include "../common/ToolkitMain.h"

#include "wxTorviISO15099GlazingSystem/TorviISO15099GlazingSystemFrame.h"

#include "heat_conduction_2d/GlazingGapsISO15099.h"
#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{

using bench::Clock;
using bench::millisecondsSince;
using bench::median;
constexpr int kRuns = 21;

// The queued work done and the window painted before the clock stops, on
// both sides alike: a paint left to the X server's timing would fall inside
// some runs and outside others.
void flushEvents(wxWindow* painted = nullptr)
{
    bench::flushEvents();
    if (painted != nullptr)
        painted->Update();
}

boost::shared_ptr<ci::heat_conduction_2d::ISO15099GlazingSystem> tenPanes()
{
    auto system = boost::make_shared<ci::heat_conduction_2d::ISO15099GlazingSystem>();
    system->thickness.clear();
    for (int i = 0; i < 19; ++i)
        system->thickness.push_back(i % 2 == 0 ? 0.004 : 0.012);
    system->e.assign(20, 0.84);
    system->ta.assign(10, 0.0);
    system->glass_conductivity.assign(10, 1.0);
    system->glass_name.assign(10, "Glass");
    system->glass_flip.assign(10, false);
    system->gas_type.assign(9, ci::heat_conduction_2d::GasArgon);
    system->gas_mixture.assign(
        9, ci::heat_conduction_2d::GasMixtureComponents{{ci::heat_conduction_2d::GasAir, 1.0}});
    return system;
}

int run()
{
    const auto system = tenPanes();
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"SI");
    auto* frame = new TorviKastelworksWidgets::TorviISO15099GlazingSystemFrame(
        nullptr, system, units, ci::test::themedLayout(wxColour(80, 82, 84)), L"", {});
    frame->Show();
    flushEvents();
    wxGrid& grid = *frame->getInputGrid();

    // The edit: ε1 of pane 5 typed into its cell editor, alternating values.
    std::vector<double> edits;
    for (int run = 0; run < kRuns; ++run)
    {
        const int row = 8;
        grid.SetGridCursor(row, 4);
        grid.EnableCellEditControl();
        wxGridCellEditor* editor = grid.GetCellEditor(row, 4);
        static_cast<wxTextCtrl*>(editor->GetWindow())->ChangeValue(run % 2 == 0 ? "0.5" : "0.84");
        editor->DecRef();
        const Clock::time_point start = Clock::now();
        // Leaving the cell saves the edit, as Enter or a click elsewhere does.
        grid.DisableCellEditControl();
        flushEvents(frame);
        edits.push_back(millisecondsSince(start));
    }
    if (frame->getGapResults().size() != 9)
    {
        std::fprintf(stderr, "the window did not solve the system\n");
        return 1;
    }

    // The solver alone on the same system.
    std::vector<double> solves;
    for (int run = 0; run < kRuns; ++run)
    {
        std::vector<double> gaps;
        const Clock::time_point start = Clock::now();
        ci::heat_conduction_2d::gasISO15099(*frame->getGlazingSystem(), gaps, nullptr);
        solves.push_back(millisecondsSince(start));
    }

    // A plain grid with the same cells.
    std::vector<std::vector<wxString>> cells(static_cast<std::size_t>(grid.GetNumberRows()));
    for (int r = 0; r < grid.GetNumberRows(); ++r)
        for (int c = 0; c < grid.GetNumberCols(); ++c)
            cells[static_cast<std::size_t>(r)].push_back(grid.GetCellValue(r, c));
    auto* plainFrame = new wxFrame(nullptr, wxID_ANY, "plain grid", wxDefaultPosition, wxSize(721, 500));
    auto* plain = new wxGrid(plainFrame, wxID_ANY);
    plain->CreateGrid(0, 8);
    plainFrame->Show();
    flushEvents();
    std::vector<double> fills;
    for (int run = 0; run < kRuns; ++run)
    {
        const Clock::time_point start = Clock::now();
        {
            const wxGridUpdateLocker batch(plain);
            if (plain->GetNumberRows() > 0)
                plain->DeleteRows(0, plain->GetNumberRows());
            plain->AppendRows(static_cast<int>(cells.size()));
            for (std::size_t r = 0; r < cells.size(); ++r)
                for (std::size_t c = 0; c < cells[r].size(); ++c)
                    plain->SetCellValue(static_cast<int>(r), static_cast<int>(c), cells[r][c]);
        }
        plain->AutoSizeColumns(true);
        plain->AutoSizeRows(true);
        flushEvents(plainFrame);
        fills.push_back(millisecondsSince(start));
    }

    const double edit = median(edits);
    const double solve = median(solves);
    const double fill = median(fills);
    std::printf("one cell edit, ten panes (solve and rebuild): %.3f ms\n", edit);
    std::printf("gasISO15099 alone on the same system:        %.3f ms\n", solve);
    std::printf("plain wxGrid filled with the same 19 x 8:     %.3f ms\n", fill);
    std::printf("edit / (solve + plain grid): %.2f (target 1.5)\n", edit / (solve + fill));
    plainFrame->Destroy();
    frame->Destroy();
    flushEvents();
    return 0;
}

} // namespace

int main(int /*argc*/, char** argv)
{
    return bench::runWithToolkit(argv, run);
}
