// The curve editor's text-file import and its labelled grid, each beside its
// reference in the same run. Needs a display.
//
// 1. Two-column files of 8,760 and 100,000 rows: the import's reading, grid
//    and key building (curve_import::readTable, the grid the import dialog
//    fills, buildPairs and curveFromPairs) beside a bare ci::csv read of the
//    same file and a bare wxGrid filled with the same cells; time and the
//    growth of the peak resident size of each side.
// 2. One paint of an hourly year curve at visible spans from 100 s to 19
//    years in the curve editor's canvas beside the key editor's own canvas
//    painting the same curve without the time grid (median of 30 paints).
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/curves/curve_editor_bench

#include "../common/Timing.h"
#include "../common/ToolkitEvents.h"
#include "../common/ToolkitMain.h"
#include "CsvFields.h"
#include "wxTorviBoundaryPanel/CurveEditorGLCanvas.h"
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"
#include "wxTorviBoundaryPanel/CurveFileImport.h"
#include "wxTorviSpEditor/SpEditorGLCanvas.h"
#include "wxTorviSpEditor/SpEditorMainPanel.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;
using bench::Clock;
using bench::flushEvents;

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

wxGrid* filledGrid(wxWindow* parent, const std::vector<std::vector<std::string>>& rows, std::size_t width,
                   bool asTheImport)
{
    auto* grid = new wxGrid(parent, wxID_ANY);
    grid->CreateGrid(0, 0);
    if (asTheImport)
    {
        grid->EnableEditing(false);
        grid->SetSelectionMode(wxGrid::wxGridSelectColumns);
        grid->SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_TOP);
    }
    grid->AppendCols(int(width));
    grid->AppendRows(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid->SetCellValue(int(r), int(c), wxString::FromUTF8(rows[r][c]));
    return grid;
}

void importFigures(int rowCount)
{
    const auto path =
        std::filesystem::temp_directory_path() / ("curve-bench-" + std::to_string(rowCount) + ".csv");
    {
        std::ofstream out(path);
        for (int r = 0; r < rowCount; ++r)
            out << r << ";" << 10.0 + 5.0 * std::sin(r * 0.01) << "\n";
    }
    std::vector<double> months;
    ci::heat_conduction_2d::BoundarySolver::getMonthsSeconds(months);

    // The reference first: a bare read and a bare grid.
    long before = peakKilobytes();
    auto start = Clock::now();
    std::vector<std::vector<std::string>> bare;
    {
        std::ifstream in(path);
        std::string record;
        while (ci::csv::readRecord(in, record))
        {
            auto cells = ci::csv::splitRecord(record, ci::csv::detectSeparator(record));
            std::string reason;
            for (const auto& cell : cells)
                (void)ci::csv::readNumber(cell, reason);
            bare.push_back(std::move(cells));
        }
    }
    {
        wxDialog dialog(nullptr, wxID_ANY, "reference", wxDefaultPosition, wxSize(500, 500));
        filledGrid(&dialog, bare, 2, false);
    }
    const double reference = msSince(start);
    const long referencePeak = peakKilobytes() - before;

    before = peakKilobytes();
    start = Clock::now();
    std::size_t keys = 0;
    {
        std::ifstream in(path, std::ios::binary);
        const curve_import::Table table = curve_import::readTable(in);
        wxDialog dialog(nullptr, wxID_ANY, "import", wxDefaultPosition, wxSize(500, 500));
        filledGrid(&dialog, table.rows, table.width, true);
        curve_import::Request request;
        request.format = curve_import::timeAndValue;
        request.timeColumn = 0;
        request.valueColumn = 1;
        request.timeFactor = "3600";
        curve_import::Pairs pairs;
        curve_import::buildPairs(table, request, months, pairs);
        keys = curve_import::curveFromPairs(pairs).keys.size();
    }
    const double import = msSince(start);
    const long importPeak = peakKilobytes() - before;
    std::printf("%7d rows: import %8.1f ms (%zu keys, peak +%ld kB), reference %8.1f ms (peak +%ld kB), "
                "ratio %.2f\n",
                rowCount, import, keys, importPeak, reference, referencePeak, import / reference);
    std::filesystem::remove(path);
}

class PlainPanel : public SpEditorMainPanel
{
public:
    explicit PlainPanel(wxWindow* parent) : SpEditorMainPanel(parent)
    {
        m_pGLCanvas = new SpEditorGLCanvas(this, this, 16);
        m_pGLCanvas->SetMinSize(wxSize(800, 400));
        m_pMainSizer->Insert(1, m_pGLCanvas, 1, wxEXPAND);
        Layout();
    }
    SpEditorGLCanvas* canvas() const { return m_pGLCanvas; }
};

double medianPaint(SpEditorGLCanvas* canvas, double left, double span)
{
    sp_editor::View view = canvas->view();
    view.scaleX = float(1.0 / span);
    view.offsetX = float(-(left + span / 2));
    canvas->setView(view);
    std::vector<double> times;
    for (int i = 0; i < 30; ++i)
    {
        const auto start = Clock::now();
        canvas->Refresh(false);
        canvas->Update();
        times.push_back(msSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int run()
{
    wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
    for (const int rows : {8760, 100000})
        importFigures(rows);

    SpEditorMainPanel::Builder year;
    for (int hour = 0; hour < 8760; ++hour)
    {
        SpEditorMainPanel::Builder::key_t key;
        key.time = 3600.0 * hour;
        key.value = 10.0 - 10.0 * std::cos(hour * 2 * M_PI / 8760);
        key.in_weight = key.out_weight = 0.2;
        year.keys.push_back(key);
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "curve editor benchmark", wxPoint(0, 0), wxSize(900, 1000));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* withGrid = new CurveEditorMainPanel(frame, 16);
    withGrid->setFolders(wxString(VELTRIN_FONTS_DIR).ToStdWstring());
    withGrid->setUnitsManager(nullptr, L"°C", L"s");
    withGrid->canvas()->SetMinSize(wxSize(800, 400));
    auto* plain = new PlainPanel(frame);
    sizer->Add(withGrid, 1, wxEXPAND);
    sizer->Add(plain, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    flushEvents();
    withGrid->set_curve_builder(year);
    plain->set_curve_builder(year);
    flushEvents();

    const double year_s = 31536000.0;
    for (const double span : {100.0, 5000.0, 100000.0, 2.0e6, 3.0e7, 19.0 * year_s})
    {
        const double left = 3.0e7 - span / 2;
        const double grid = medianPaint(withGrid->canvas(), left, span);
        const double bare = medianPaint(plain->canvas(), left, span);
        std::printf(
            "span %10.0f s: with the time grid %.2f ms, key editor alone %.2f ms, the grid adds %.0f %%\n",
            span, grid, bare, 100.0 * (grid - bare) / bare);
    }
    frame->Destroy();
    flushEvents();
    return 0;
}

} // namespace

int main(int, char** argv)
{
    return bench::runWithToolkit(argv, run);
}
