// The report window's generation of a long report: a template of 50 pages
// with 500 text tags (ten a page among lines of plain text, pages parted by
// page breaks, about 30 lines of 70 characters a page) is turned into its report as the window does it on
// entering the "Report" page (copy, tag expansion, layout). Beside it, in the same run and on the same
// control, the reference: reading the generated report back from its saved rich-text XML and laying it out.
// The scan for the tags (without writing their values) is timed on its own over the same template. Targets:
// generation under 3 s and under 4 times the reference; the scan under 10 % of the generation.
//
// Usage: xvfb-run -a report_frame_bench [rounds, default 3]

#include "RichTextReportFrame.h"

#include "../common/ReportFrameSetup.h"
#include "../common/ToolkitMain.h"
#include "ReportTagFactory.h"
#include "Settings.h"
#include "units_manager/UnitsManager.h"

#include "../common/Timing.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/filename.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int pages = 50;
constexpr int tagsPerPage = 10;
constexpr int textLinesPerPage = 20;

void processPending()
{
    for (int i = 0; i < 50 && wxTheApp->Pending(); ++i)
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// 500 described numbers, "v0" to "v499".
void fillFactory(Veltrin::ReportTagFactory& factory)
{
    ci::ParameterMap values;
    std::vector<ci::ParameterMap> descriptors;
    const int count = pages * tagsPerPage;
    for (int i = 0; i < count; ++i)
    {
        const std::string bind = "v" + std::to_string(i);
        values[bind] = 0.125 * i + 1.0 / 3.0;
        descriptors.push_back(ci::ParameterMap{{"type", std::string("double")},
                                               {"bind", bind},
                                               {"name", L"Value " + std::to_wstring(i)},
                                               {"__tag__", std::wstring(bind.begin(), bind.end())}});
    }
    factory.generateTags(values, descriptors, nullptr, L"Benchmark project");
}

void writeTemplate(wxRichTextCtrl& editor)
{
    editor.Clear();
    editor.BeginSuppressUndo();
    int tag = 0;
    for (int page = 0; page < pages; ++page)
    {
        editor.BeginBold();
        editor.WriteText(wxString::Format("Section %d of the thermal report", page + 1));
        editor.EndBold();
        editor.Newline();
        for (int line = 0; line < textLinesPerPage + tagsPerPage; ++line)
        {
            if (line % 3 == 1 && tag < (page + 1) * tagsPerPage)
            {
                editor.WriteText(wxString::Format(
                    "Heat flow of element %d: <v%d> W/m for the section's conditions.", tag, tag));
                ++tag;
            }
            else
                editor.WriteText(wxT("Each layer is given with its thickness and thermal conductivity."));
            editor.Newline();
        }
        if (page + 1 < pages)
            Veltrin::RichTextReportFrame::insertPageBreak(&editor);
    }
    editor.EndSuppressUndo();
}

std::vector<wxRichTextParagraphLayoutBox*> containersOf(wxRichTextBuffer& buffer)
{
    std::set<wxRichTextParagraphLayoutBox*> found{&buffer};
    Veltrin::getParagraphLayoutBoxes(&buffer, found);
    return std::vector<wxRichTextParagraphLayoutBox*>(found.begin(), found.end());
}

int run(int rounds)
{
    wxRichTextBuffer::AddHandler(new wxRichTextHTMLHandler(wxT("HTML"), wxT("html"), wxRICHTEXT_TYPE_HTML));
    wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML));

    auto factory = boost::make_shared<Veltrin::ReportTagFactory>(boost::make_shared<ci::UnitsManager>());
    fillFactory(*factory);
    ci::ParameterMap reportParams;
    auto* frame = bench::openReportFrame(factory, reportParams, wxT(VELTRIN_RESOURCE_DIR));
    wxRichTextCtrl& editor = *frame->getTemplateCtrl();
    wxRichTextCtrl& report = *frame->getReportCtrl();
    wxAuiNotebook& notebook = *frame->getMainNotebook();
    writeTemplate(editor);
    frame->Show(true);
    processPending();

    const wxString xmlPath = wxFileName::CreateTempFileName(wxT("report-bench"));
    const wxString reportXml = xmlPath + wxT(".xml");
    std::vector<double> generation, reference, scan, expansion;
    long tagsFound = 0;
    for (int round = 0; round < rounds; ++round)
    {
        // Leaving the Report page makes the report out of date; entering it
        // generates the report and lays it out.
        notebook.SetSelection(0);
        processPending();
        Clock::time_point start = Clock::now();
        notebook.SetSelection(1);
        report.Update();
        generation.push_back(bench::secondsSince(start));
        processPending();

        if (round == 0)
        {
            const wxString text = report.GetValue();
            if (text.Find(wxT("<v")) != wxNOT_FOUND || text.Find(wxT(": - W/m")) != wxNOT_FOUND)
            {
                std::fprintf(stderr, "the report was not generated completely\n");
                return 1;
            }
            if (!frame->saveReport(reportXml))
            {
                std::fprintf(stderr, "the report could not be saved\n");
                return 1;
            }
        }

        // The expansion alone (copy and tags, frozen, no layout), the part of
        // the generation that is the window's own; the rest is the toolkit's layout.
        report.Freeze();
        start = Clock::now();
        frame->parse();
        expansion.push_back(bench::secondsSince(start));
        report.Thaw();

        // The scan alone, over a copy of the template as the generation makes it.
        wxRichTextBuffer copy;
        copy.Copy(editor.GetBuffer());
        start = Clock::now();
        tagsFound = 0;
        for (wxRichTextParagraphLayoutBox* container : containersOf(copy))
            tagsFound += long(Veltrin::findReportTags(*container).size());
        scan.push_back(bench::secondsSince(start));
        copy.SetStyleSheet(nullptr);

        // The reference: the same report read from its XML and laid out.
        start = Clock::now();
        report.Freeze();
        {
            wxFileInputStream in(reportXml);
            report.GetBuffer().LoadFile(in, wxRICHTEXT_TYPE_XML);
        }
        report.GetBuffer().Invalidate(wxRICHTEXT_ALL);
        report.LayoutContent();
        report.Thaw();
        report.Update();
        reference.push_back(bench::secondsSince(start));
        processPending();
    }
    frame->Destroy();
    processPending();
    wxRemoveFile(xmlPath);
    wxRemoveFile(reportXml);

    const double g = bench::median(generation);
    const double r = bench::median(reference);
    const double s = bench::median(scan);
    const double e = bench::median(expansion);
    std::printf("report window, %d pages, %ld tags, median of %d rounds:\n", pages, tagsFound, rounds);
    std::printf("  generation (copy, expansion, layout)   %.3f s   (target under 3 s)\n", g);
    std::printf("  copy and tag expansion alone           %.3f s   (the rest is the toolkit's layout)\n", e);
    std::printf("  reference (XML read and layout)        %.3f s\n", r);
    std::printf("  ratio generation / reference           %.2f     (target under 4)\n", r > 0 ? g / r : 0.0);
    std::printf(
        "  tag scan alone                         %.3f s = %.1f %% of the generation (target under 10 %%)\n",
        s, g > 0 ? 100.0 * s / g : 0.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    return bench::runWithToolkit(argv, [rounds] { return run(rounds); });
}
