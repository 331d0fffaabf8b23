// Times one keystroke in the filter of the town picker holding 10,000 towns:
// ten characters typed one at a time into its search field, each one
// filtering the towns and refilling the list, beside a bare refill of a
// wxListBox with the same lines (Set and the first line selected) in the same
// run. Each keystroke is timed with the events it causes processed. Prints
// the mean per keystroke of each, their ratio, and the worst keystroke.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/town_dialog/town_dialog_bench

#include "LayoutColours.h"
#include "../common/Timing.h"
#include "../common/ToolkitMain.h"
#include "wxTorviBoundaryPanel/TownDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "heat_conduction_2d/Climatic.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

namespace
{

using bench::Clock;
using bench::millisecondsSince;
constexpr int kTowns = 10000;
constexpr int kRepeats = 5;

void flushEvents()
{
    for (int i = 0; i < 3; ++i)
        wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// Names of a few syllables each, from a fixed seed: many towns share their
// first letters, as the towns of a real country do.
std::vector<ci::heat_conduction_2d::ClimaticTown> makeTowns()
{
    const char* syllables[] = {"ca", "stel", "nuo", "vo",  "mon", "te",  "ri",  "san", "gio",
                               "va", "lle",  "di",  "bor", "go",  "pie", "tra", "ro",  "sa"};
    std::mt19937 random(42);
    std::uniform_int_distribution<int> syllable(0, static_cast<int>(std::size(syllables)) - 1);
    std::uniform_int_distribution<int> count(3, 5);
    std::uniform_real_distribution<float> altitude(0.0f, 2000.0f);
    std::vector<ci::heat_conduction_2d::ClimaticTown> towns(kTowns);
    for (auto& town : towns)
    {
        std::string name;
        for (int n = count(random); n > 0; --n)
            name += syllables[syllable(random)];
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        town.m_strLabel = L"PR";
        town.m_strName = std::wstring(name.begin(), name.end());
        town.m_fAltitude = altitude(random);
    }
    return towns;
}

template <class T> T* firstChild(wxWindow* root)
{
    for (wxWindow* child : root->GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (auto* found = firstChild<T>(child))
            return found;
    }
    return nullptr;
}

int run()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "town filter benchmark", wxPoint(0, 0), wxSize(800, 600));
    frame->Show();
    flushEvents();
    const auto towns = makeTowns();
    // The ten characters: the start of one town's name, in capitals as a user may type it.
    std::wstring typed = towns[kTowns / 2].m_strName;
    for (auto& c : typed)
        c = static_cast<wchar_t>(std::towupper(c));
    typed.resize(std::min<std::size_t>(typed.size(), 10));

    auto* dialog = new TorviKastelworksWidgets::TownDlg(frame, towns, ci::test::themedLayout(wxColour(80, 82, 84)));
    dialog->Show();
    dialog->InitDialog();
    flushEvents();
    auto* search = firstChild<TorviKastelworksWidgets::TorviTextCtrl>(dialog);
    auto* list = firstChild<wxListBox>(dialog);
    auto* bare = new wxListBox(frame, wxID_ANY, wxPoint(400, 0), wxSize(380, 280), 0, nullptr, wxLB_SINGLE);
    flushEvents();

    // The lines each keystroke leaves, for the bare refill.
    std::vector<wxArrayString> lines;
    for (std::size_t n = 1; n <= typed.size(); ++n)
    {
        search->SetValue(typed.substr(0, n));
        lines.push_back(list->GetStrings());
    }

    std::vector<double> filtered;
    std::vector<double> refilled;
    for (int repeat = 0; repeat < kRepeats; ++repeat)
    {
        search->SetValue(wxEmptyString);
        bare->Set(list->GetStrings());
        flushEvents();
        for (std::size_t n = 1; n <= typed.size(); ++n)
        {
            Clock::time_point start = Clock::now();
            search->SetValue(typed.substr(0, n));
            flushEvents();
            filtered.push_back(millisecondsSince(start));

            start = Clock::now();
            bare->Freeze();
            bare->Set(lines[n - 1]);
            if (!lines[n - 1].empty())
                bare->SetSelection(0);
            bare->Thaw();
            flushEvents();
            refilled.push_back(millisecondsSince(start));
        }
    }
    const auto mean = [](const std::vector<double>& v)
    {
        double sum = 0.0;
        for (double x : v)
            sum += x;
        return sum / static_cast<double>(v.size());
    };
    std::printf("town filter, %d towns, typed \"%ls\" (%zu keystrokes x %d):\n", kTowns, typed.c_str(),
                typed.size(), kRepeats);
    std::printf("  lines after each keystroke:");
    for (const auto& l : lines)
        std::printf(" %zu", l.size());
    std::printf("\n  filter and refill: %.3f ms per keystroke (worst %.3f ms)\n", mean(filtered),
                *std::max_element(filtered.begin(), filtered.end()));
    std::printf("  bare list refill:  %.3f ms per keystroke (worst %.3f ms)\n", mean(refilled),
                *std::max_element(refilled.begin(), refilled.end()));
    std::printf("  ratio: %.2f\n", mean(filtered) / mean(refilled));
    dialog->Destroy();
    frame->Destroy();
    flushEvents();
    return 0;
}

} // namespace

int main(int /*argc*/, char** argv)
{
    return bench::runWithToolkit(argv, run);
}
