// Fills a TorviComboBox with 2000 items through Append (as the parameter panels
// and dialogs do, one call per item) and opens its list once; fills a plain
// wxChoice with the same items in the same run as the reference. The list is
// closed by a queued call as soon as its modal loop runs, so the "open" time
// covers filling, measuring and placing the popup and showing it.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/widgets/combo_box_bench

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviComboBox/TorviComboPopup.h"
#include "../common/Timing.h"
#include "../common/ToolkitEvents.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{

constexpr int kItems = 2000;
constexpr int kRuns = 5;

using bench::Clock;
using bench::millisecondsSince;
using bench::median;
using bench::flushEvents;

std::vector<wxString> itemTexts()
{
    std::vector<wxString> texts;
    for (int i = 0; i < kItems; ++i)
        texts.push_back(wxString::Format("Material %d, lambda %.3f W/(m K)", i, 0.035 + 0.001 * (i % 97)));
    return texts;
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "The toolkit did not start: is there a display?\n");
        return 1;
    }
    wxInitAllImageHandlers();
    wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "combo box benchmark", wxPoint(0, 0), wxSize(400, 300));
    frame->Show();
    flushEvents();
    const std::vector<wxString> texts = itemTexts();

    std::vector<double> comboAppend, comboOpen, choiceAppend, choiceMeasure;
    for (int run = 0; run < kRuns; ++run)
    {
        auto* combo = new TorviKastelworksWidgets::TorviComboBox(frame, true, wxID_ANY, wxPoint(10, 10),
                                                                 wxSize(200, -1));
        auto start = Clock::now();
        for (const wxString& text : texts)
            combo->Append(text);
        comboAppend.push_back(millisecondsSince(start));

        TorviKastelworksWidgets::TorviComboPopup* popup = combo->getPopup();
        wxTheApp->CallAfter(
            [popup]
            {
                if (popup->IsModal())
                    popup->EndModal(wxID_OK);
            });
        start = Clock::now();
        combo->showList();
        comboOpen.push_back(millisecondsSince(start));
        combo->Destroy();
        flushEvents();

        auto* choice = new wxChoice(frame, wxID_ANY, wxPoint(10, 60));
        start = Clock::now();
        for (const wxString& text : texts)
            choice->Append(text);
        choiceAppend.push_back(millisecondsSince(start));
        // The native control measures its items for its size, the nearest it
        // has to the combo box's measuring.
        start = Clock::now();
        choice->InvalidateBestSize();
        const wxSize best = choice->GetBestSize();
        choiceMeasure.push_back(millisecondsSince(start));
        if (best.x <= 0)
            std::fprintf(stderr, "unexpected best size\n");
        choice->Destroy();
        flushEvents();
    }

    const double ca = median(comboAppend);
    const double co = median(comboOpen);
    const double ha = median(choiceAppend);
    const double hm = median(choiceMeasure);
    std::printf("%d items, median of %d runs\n", kItems, kRuns);
    std::printf("TorviComboBox  Append x%d: %8.2f ms   open list once: %8.2f ms\n", kItems, ca, co);
    std::printf("wxChoice       Append x%d: %8.2f ms   best size:      %8.2f ms\n", kItems, ha, hm);
    std::printf("ratio appends (TorviComboBox / wxChoice): %.2f\n", ca / ha);
    std::printf("ratio appends + open / appends + best size: %.2f\n", (ca + co) / (ha + hm));

    frame->Destroy();
    flushEvents();
    wxEntryCleanup();
    return 0;
}
