// The report window's generation of a report with tables: a template of 50
// pages with 500 text tags and 20 grid tags of 100 rows (three columns) is
// turned into its report as the window does it on entering the "Report" page
// (copy, tag expansion, layout). Beside it, in the same run and on the same
// control, the reference: the same lines with their values and the same
// tables (21 of five grid rows per grid) written straight through
// wxRichTextCtrl::WriteTable with their texts, then laid out.
// Targets: generation under 3 s and under 1.5 times the reference.
//
// Usage: xvfb-run -a report_tables_bench [rounds, default 3]

#include "RichTextReportFrame.h"

#include "../common/ReportFrameSetup.h"
#include "../common/ToolkitMain.h"
#include "GridReportTag.h"
#include "ReportTagFactory.h"
#include "Settings.h"
#include "units_manager/UnitsManager.h"

#include "../common/Timing.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/richtext/richtextctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int pages = 50;
constexpr int tagsPerPage = 10;
constexpr int textLinesPerPage = 20;
constexpr int grids = 20;
constexpr int gridRows = 100;

void processPending()
{
    for (int i = 0; i < 50 && wxTheApp->Pending(); ++i)
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

ci::ParameterMap columnDescriptor(const char* bind, const wchar_t* name, const char* type)
{
    ci::ParameterMap c{
        {"bind", std::string(bind)}, {"name", std::wstring(name)}, {"type", std::string(type)}};
    if (std::string(type) == "double")
        c["format"] = std::wstring(L"%.3f");
    return c;
}

double valueOf(int i)
{
    return 0.125 * i + 1.0 / 3.0;
}

void fillFactory(Veltrin::ReportTagFactory& factory)
{
    ci::ParameterMap values;
    std::vector<ci::ParameterMap> descriptors;
    for (int i = 0; i < pages * tagsPerPage; ++i)
    {
        const std::string bind = "v" + std::to_string(i);
        values[bind] = valueOf(i);
        descriptors.push_back(ci::ParameterMap{{"type", std::string("double")},
                                               {"bind", bind},
                                               {"name", L"Value " + std::to_wstring(i)},
                                               {"__tag__", std::wstring(bind.begin(), bind.end())}});
    }
    std::vector<ci::ParameterMap> rows;
    for (int r = 0; r < gridRows; ++r)
        rows.push_back({{"name", L"Layer " + std::to_wstring(r + 1)}, {"d", 0.01 * r}, {"l", valueOf(r)}});
    for (int g = 0; g < grids; ++g)
    {
        const std::string bind = "g" + std::to_string(g);
        values[bind] = rows;
        descriptors.push_back(ci::ParameterMap{
            {"type", std::string("grid")},
            {"bind", bind},
            {"name", L"Grid " + std::to_wstring(g)},
            {"__tag__", std::wstring(bind.begin(), bind.end())},
            {"grid_cols", ci::DescriptorList{columnDescriptor("name", L"Name", "string"),
                                             columnDescriptor("d", L"Thickness", "double"),
                                             columnDescriptor("l", L"Conductivity", "double")}}});
    }
    factory.generateTags(values, descriptors, nullptr, L"Benchmark project");
}

// The template, or with `direct` the report itself written straight: values
// in place of the text tags and tables in place of the grid tags.
void writeDocument(wxRichTextCtrl& control, bool direct)
{
    control.Clear();
    control.BeginSuppressUndo();
    int tag = 0;
    int grid = 0;
    for (int page = 0; page < pages; ++page)
    {
        control.WriteText(wxString::Format("Section %d of the thermal report", page + 1));
        control.Newline();
        for (int line = 0; line < textLinesPerPage + tagsPerPage; ++line)
        {
            if (line % 3 == 1 && tag < (page + 1) * tagsPerPage)
            {
                const wxString value =
                    direct ? wxString::Format("%.2f", valueOf(tag)) : wxString::Format("<v%d>", tag);
                control.WriteText(wxString::Format("Heat flow of element %d: ", tag) + value + wxT(" W/m."));
                ++tag;
            }
            else
                control.WriteText(wxT("Each layer is given with its thickness and thermal conductivity."));
            control.Newline();
        }
        if (page % 5 == 2 && grid < grids)
        {
            for (int twice = 0; twice < 2 && grid < grids; ++twice, ++grid)
            {
                if (!direct)
                {
                    control.WriteText(wxString::Format("<g%d>", grid));
                    control.Newline();
                    continue;
                }
                for (int b = 0; b <= gridRows; b += 5)
                {
                    const int rows = std::min(gridRows + 1 - b, 5);
                    wxRichTextTable* table = control.WriteTable(rows, 3);
                    for (int i = 0; i < rows; ++i)
                    {
                        const int r = b + i - 1;
                        const wxString texts[3] = {
                            r < 0 ? wxString(wxT("Name")) : wxString::Format("Layer %d", r + 1),
                            r < 0 ? wxString(wxT("Thickness")) : wxString::Format("%.3f", 0.01 * r),
                            r < 0 ? wxString(wxT("Conductivity")) : wxString::Format("%.3f", valueOf(r))};
                        for (int j = 0; j < 3; ++j)
                            table->GetCell(i, j)->GetParagraphAtLine(0)->InsertText(0, texts[j]);
                    }
                    control.SetInsertionPoint(control.GetLastPosition());
                    if (b + 5 <= gridRows)
                        control.WriteText(wxT("\n"));
                }
                control.Newline();
            }
        }
    }
    control.EndSuppressUndo();
}

int countTables(wxRichTextCtrl& control)
{
    int tables = 0;
    for (wxRichTextObject* paragraph : control.GetBuffer().GetChildren())
        for (wxRichTextObject* child : static_cast<wxRichTextCompositeObject*>(paragraph)->GetChildren())
            if (child->IsKindOf(wxCLASSINFO(wxRichTextTable)))
                ++tables;
    return tables;
}

int run(int rounds)
{
    auto factory = boost::make_shared<Veltrin::ReportTagFactory>(boost::make_shared<ci::UnitsManager>());
    fillFactory(*factory);
    ci::ParameterMap reportParams;
    auto* frame = bench::openReportFrame(factory, reportParams, wxT(VELTRIN_RESOURCE_DIR));
    wxRichTextCtrl& editor = *frame->getTemplateCtrl();
    wxRichTextCtrl& report = *frame->getReportCtrl();
    wxAuiNotebook& notebook = *frame->getMainNotebook();
    Clock::time_point written = Clock::now();
    writeDocument(editor, false);
    std::fprintf(stderr, "template written in %.3f s\n", bench::secondsSince(written));
    frame->Show(true);
    processPending();

    std::vector<double> generation, reference;
    int generatedTables = 0;
    int directTables = 0;
    for (int round = 0; round < rounds; ++round)
    {
        notebook.SetSelection(0);
        processPending();
        Clock::time_point start = Clock::now();
        notebook.SetSelection(1);
        report.Update();
        generation.push_back(bench::secondsSince(start));
        std::fprintf(stderr, "round %d: generation %.3f s\n", round + 1, generation.back());
        processPending();
        generatedTables = countTables(report);

        start = Clock::now();
        report.Freeze();
        writeDocument(report, true);
        report.GetBuffer().Invalidate(wxRICHTEXT_ALL);
        report.LayoutContent();
        report.Thaw();
        report.Update();
        reference.push_back(bench::secondsSince(start));
        std::fprintf(stderr, "round %d: reference %.3f s\n", round + 1, reference.back());
        processPending();
        directTables = countTables(report);
    }
    frame->Destroy();
    processPending();
    if (generatedTables != directTables || generatedTables != grids * 21)
    {
        std::fprintf(stderr, "tables differ: generated %d, direct %d, expected %d\n", generatedTables,
                     directTables, grids * 21);
        return 1;
    }

    const double g = bench::median(generation);
    const double r = bench::median(reference);
    std::printf(
        "report with tables, %d pages, %d text tags, %d grids of %d rows (%d tables), median of %d:\n", pages,
        pages * tagsPerPage, grids, gridRows, generatedTables, rounds);
    std::printf("  generation (copy, expansion, layout)     %.3f s   (target under 3 s)\n", g);
    std::printf("  reference (written straight, layout)     %.3f s\n", r);
    std::printf("  ratio generation / reference             %.2f     (target under 1.5)\n",
                r > 0 ? g / r : 0.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    return bench::runWithToolkit(argv, [rounds] { return run(rounds); });
}
