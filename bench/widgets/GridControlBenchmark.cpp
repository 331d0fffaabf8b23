// The read-only result table: `set` of 1,000 and 10,000 rows x 8 columns (a
// changed table each time: cells filled, sorted, auto-sized), a header-click
// sort of the 10,000 rows and `set` of an equal 10,000-row table, beside
// wxGrid::AutoSize alone on the same filled cells as the reference, in one run.
//
// Targets: `set` of 1,000 rows within twice the reference's time for those
// rows; the equal 10,000-row table under 1/50 of a changed 10,000-row `set`,
// without touching the grid.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/widgets/grid_control_bench

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/GridDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "../common/Timing.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterMap.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/panel.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using bench::Clock;
using bench::millisecondsSince;
using ci::ParameterMap;
using namespace TorviKastelworksWidgets;

ParameterMap benchColumn(const char* bind, const char* type, const wchar_t* name, ParameterMap extra = {})
{
    extra["bind"] = std::string(bind);
    extra["type"] = std::string(type);
    extra["name"] = std::wstring(name);
    return extra;
}

// The columns of a materials table: id, name, type, three conductivities,
// the vapour resistance and whether the material is used.
ParameterMap benchDescriptor()
{
    const ci::ChoiceList types{{L"Standard", "standard"}, {L"Cavity", "cavity"}};
    const auto number = [](const char* bind, const wchar_t* name)
    {
        return benchColumn(bind, "double", name,
                           {{"format", std::wstring(L"%.4f")}, {"unit", std::wstring(L"W/mK")}});
    };
    std::vector<ParameterMap> columns = {
        benchColumn("id", "int", L"ID"),
        benchColumn("name", "string", L"Name"),
        benchColumn("type", "choice", L"Type", {{"choices", types}}),
        number("lx", L"Conductivity x"),
        number("ly", L"Conductivity y"),
        number("lz", L"Conductivity z"),
        benchColumn("mu", "double", L"Vapour resistance", {{"format", std::wstring(L"%.1f")}}),
        benchColumn("used", "bool", L"Used")};
    return {{"bind", std::string("list")},
            {"type", std::string("grid")},
            {"name", std::wstring(L"Materials list")},
            {"sorting_col", std::string("lx")},
            {"grid_cols", columns}};
}

std::vector<ParameterMap> benchTable(int rows, int variant)
{
    std::vector<ParameterMap> table;
    table.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
    {
        const double lambda = 0.02 + ((i * 7919 + variant * 31) % 10007) * 1e-4;
        table.push_back({{"id", i},
                         {"name", L"Material " + std::to_wstring(i)},
                         {"type", std::string(i % 3 == 0 ? "cavity" : "standard")},
                         {"lx", lambda},
                         {"ly", lambda * 1.5},
                         {"lz", lambda * 2.0},
                         {"mu", 10.0 + i % 50},
                         {"used", i % 2 == 0}});
    }
    return table;
}

struct Figures
{
    double set = 0;
    double reference = 0;
};

// `set` of a changed table, then wxGrid::AutoSize alone on the cells it filled.
Figures measure(GridDescriptorGUI& control, int rows, int variant)
{
    const std::vector<ParameterMap> table = benchTable(rows, variant);
    Figures figures;
    const Clock::time_point setStart = Clock::now();
    control.set(table);
    figures.set = millisecondsSince(setStart);
    const Clock::time_point referenceStart = Clock::now();
    control.getGrid()->AutoSize();
    figures.reference = millisecondsSince(referenceStart);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(
            stderr, "grid_control_bench: the toolkit did not start (is a display set? run under xvfb-run)\n");
        return 1;
    }
    int status = 0;
    {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "grid control bench", wxDefaultPosition, wxSize(1000, 800));
        auto* panel = new wxPanel(frame, wxID_ANY);
        auto* sizer = new wxGridBagSizer();
        panel->SetSizer(sizer);
        frame->Show();
        const ParamDescriptorGUIStyle style;
        ControlsCreator creator(panel, sizer, style, {}, {}, nullptr, wxString());
        GridDescriptorGUI control(
            benchDescriptor(), [](const std::string&) {}, {}, nullptr, -1);
        control.init(&creator);
        control.createGUI(panel, sizer, style, 0, 0);
        wxTheApp->ProcessPendingEvents();

        // The better of three changed tables each, so that a stray pause of the
        // machine does not decide the figure.
        Figures small{1e30, 1e30};
        Figures large{1e30, 1e30};
        for (int variant = 1; variant <= 3; ++variant)
        {
            const Figures f = measure(control, 1000, variant);
            small = {std::min(small.set, f.set), std::min(small.reference, f.reference)};
        }
        for (int variant = 1; variant <= 3; ++variant)
        {
            const Figures f = measure(control, 10000, variant);
            large = {std::min(large.set, f.set), std::min(large.reference, f.reference)};
        }

        wxGrid* grid = control.getGrid();
        // A header click on the sorting column: the other direction.
        const Clock::time_point sortStart = Clock::now();
        wxGridEvent click(grid->GetId(), wxEVT_GRID_COL_SORT, grid, -1, 3);
        grid->ProcessWindowEvent(click);
        const double sort = millisecondsSince(sortStart);

        const wxString firstCell = grid->GetCellValue(0, 0);
        const std::vector<ParameterMap> same = benchTable(10000, 3);
        const Clock::time_point equalStart = Clock::now();
        control.set(same);
        const double equal = millisecondsSince(equalStart);
        const bool untouched = grid->GetCellValue(0, 0) == firstCell && !grid->IsSortOrderAscending();

        std::printf("grid control, 8 columns (best of 3 changed tables)\n");
        std::printf("  set, 1,000 rows                  %10.1f ms\n", small.set);
        std::printf("  wxGrid::AutoSize, 1,000 rows     %10.1f ms\n", small.reference);
        std::printf("  set / AutoSize, 1,000 rows       %10.2f   (target <= 2)\n",
                    small.set / small.reference);
        std::printf("  set, 10,000 rows                 %10.1f ms\n", large.set);
        std::printf("  wxGrid::AutoSize, 10,000 rows    %10.1f ms\n", large.reference);
        std::printf("  set / AutoSize, 10,000 rows      %10.2f\n", large.set / large.reference);
        std::printf("  header-click sort, 10,000 rows   %10.1f ms\n", sort);
        std::printf("  set of an equal table, 10,000    %10.1f ms\n", equal);
        std::printf("  changed / equal, 10,000 rows     %10.1f   (target >= 50)\n", large.set / equal);
        std::printf("  equal table left the grid alone  %10s\n", untouched ? "yes" : "NO");
        if (!untouched || small.set > 2 * small.reference || large.set < 50 * equal)
            status = 2;
        frame->Destroy();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
