// One search keystroke in the real tree library panel over 5000 materials in
// 200 folders: the text changes, the panel walks the library and folds and
// compares each name (a text that matches nothing walks it all; one that
// matches the last material walks it all and selects). Reference in the same
// run: a plain loop that folds and compares the same 5000 display names.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/tree_library/tree_library_search_bench

#include "TreeLibraryBenchSupport.h"

#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wxTorviTreeLibrary/MaterialTreeLibraryPanel.h"
#include "wxTorviTreeLibrary/TreeLibraryText.h"

#include <boost/make_shared.hpp>

#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using Material = ci::heat_conduction_2d::Material;
using Panel = TorviKastelworksWidgets::MaterialTreeLibraryPanel;
using Library = Panel::Tree;
using namespace tree_library_bench;

constexpr int kFolders = 200;
constexpr int kPerFolder = 25;
constexpr int kRuns = 21;

} // namespace

int main(int argc, char** argv)
{
    if (!startToolkit(argc, argv))
        return 1;
    char folderName[] = "/tmp/tree-library-search-bench-XXXXXX";
    if (!mkdtemp(folderName))
        return 1;
    const std::string libraryPath = std::string(folderName) + "/user.bin";

    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "tree library search benchmark", wxPoint(0, 0), wxSize(400, 600));
    auto* panel = new Panel(frame, wxID_ANY, false, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                            wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_MULTIPLE | wxTR_EDIT_LABELS |
                                wxTR_FULL_ROW_HIGHLIGHT | wxTR_HIDE_ROOT);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();

    std::vector<std::wstring> names;
    auto top = boost::make_shared<Library::Node>();
    top->subtree = true;
    for (int f = 0; f < kFolders; ++f)
    {
        auto folder = boost::make_shared<Library::Node>();
        folder->subtree = true;
        folder->value.m_strName = L"Folder " + std::to_wstring(f);
        folder->value.m_type = static_cast<Material::Type>(TorviKastelworksWidgets::materialFolderKind);
        for (int i = 0; i < kPerFolder; ++i)
        {
            auto item = boost::make_shared<Library::Node>();
            const int n = f * kPerFolder + i;
            item->value.m_strName = L"Material " + std::to_wstring(n);
            const double lambda = 0.035 + 0.001 * (n % 97);
            item->value.m_conductivity = {lambda, lambda, lambda};
            names.push_back(item->value.getName());
            folder->children.push_back(item);
        }
        top->children.push_back(folder);
    }
    if (!panel->m_pTree->saveLibrary(libraryPath, Library::Binary, top))
        return 1;
    panel->m_pTree->initLibrary(L"Materials",
                                {{L"User materials", wxString(libraryPath).ToStdWstring(), false}});
    flushEvents();

    const wxString last = wxString(names.back()).Left(names.back().size() - 2);
    std::vector<double> none, lastMatch, loop;
    std::size_t matches = 0;
    for (int run = 0; run < kRuns; ++run)
    {
        const wxString miss = run % 2 ? "zq" : "zx";
        auto start = Clock::now();
        panel->m_pSearchCtrl->SetValue(miss);
        none.push_back(millisecondsSince(start));
        flushEvents();

        panel->m_pSearchCtrl->ChangeValue(wxString());
        start = Clock::now();
        panel->m_pSearchCtrl->SetValue(last);
        lastMatch.push_back(millisecondsSince(start));
        flushEvents();

        start = Clock::now();
        const std::wstring folded = TorviKastelworksWidgets::foldCase(miss.ToStdWstring());
        for (const std::wstring& name : names)
            matches += TorviKastelworksWidgets::startsWithFolded(name, folded) ? 1 : 0;
        loop.push_back(millisecondsSince(start));
    }
    wxArrayTreeItemIds selections;
    panel->m_pTree->GetSelections(selections);
    if (selections.size() != 1 || panel->m_pTree->GetItemText(selections[0]) != wxString(names.back()) ||
        matches != 0)
        std::fprintf(stderr, "the search did not select the last material\n");

    const double n = median(none), l = median(lastMatch), r = median(loop);
    std::printf("%d materials in %d folders, median of %d keystrokes\n", kFolders * kPerFolder, kFolders,
                kRuns);
    std::printf("panel keystroke, no match %8.3f ms   matching the last material %8.3f ms (target < 10 ms)\n",
                n, l);
    std::printf("reference: plain fold-and-compare loop over the names %8.3f ms\n", r);
    std::printf("ratio no match / loop: %.1f   last match / loop: %.1f\n", n / r, l / r);

    frame->Destroy();
    flushEvents();
    std::remove(libraryPath.c_str());
    rmdir(folderName);
    wxEntryCleanup();
    return 0;
}
