// Loads and shows a materials library of 5000 materials in 200 folders
// (initLibrary on a library file, as the materials browser builds its user
// library, then the queued expansion), and toggles its sort to alphabetical
// and back. References in the same run: the same 5000 materials read as one
// std::vector through the checked archive, and a bare wxTreeCtrl filled with
// the same 5200 labelled items.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/tree_library/tree_library_bench

#include "TreeLibraryBenchSupport.h"

#include "heat_conduction_2d/MaterialSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "wxTorviTreeLibrary/MaterialTreeLibrary.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>

#include <wx/frame.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using Material = ci::heat_conduction_2d::Material;
using Library = TorviKastelworksWidgets::MaterialTreeLibrary;
using namespace tree_library_bench;

constexpr int kFolders = 200;
constexpr int kPerFolder = 25;
constexpr int kRuns = 5;

Material benchMaterial(int i)
{
    Material m;
    m.m_strName = L"Material " + std::to_wstring(i);
    const double lambda = 0.035 + 0.001 * (i % 97);
    m.m_conductivity = {lambda, lambda, lambda};
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    if (!startToolkit(argc, argv))
        return 1;
    char folderName[] = "/tmp/tree-library-bench-XXXXXX";
    if (!mkdtemp(folderName))
        return 1;
    const std::string libraryPath = std::string(folderName) + "/user.bin";
    const std::string listPath = std::string(folderName) + "/list.bin";

    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree library benchmark", wxPoint(0, 0), wxSize(400, 600));
    frame->Show();
    flushEvents();

    std::vector<Material> materials;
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
            item->value = benchMaterial(f * kPerFolder + i);
            materials.push_back(item->value);
            folder->children.push_back(item);
        }
        top->children.push_back(folder);
    }
    {
        Library writer(frame, wxID_ANY, false);
        if (!writer.saveLibrary(libraryPath, Library::Binary, top))
            return 1;
        std::ofstream out(listPath, std::ios::binary);
        boost::archive::binary_oarchive ar(out);
        ar << materials;
    }
    std::vector<wxString> labels;
    for (const Material& m : materials)
        labels.push_back(m.getName());

    std::vector<double> loadShow, sortOn, sortOff, listLoad, bareFill;
    for (int run = 0; run < kRuns; ++run)
    {
        auto* tree = new Library(frame, wxID_ANY, false, wxPoint(0, 0), wxSize(400, 600),
                                 wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_MULTIPLE | wxTR_EDIT_LABELS |
                                     wxTR_FULL_ROW_HIGHLIGHT | wxTR_HIDE_ROOT);
        auto start = Clock::now();
        tree->initLibrary(L"Materials", {{L"User materials", wxString(libraryPath).ToStdWstring(), false}});
        flushEvents();
        loadShow.push_back(millisecondsSince(start));
        if (tree->m_subLibraryNodes[0]->children.size() != std::size_t(kFolders))
            std::fprintf(stderr, "the library did not load\n");
        start = Clock::now();
        tree->setSortMode(Library::Alphabetical);
        flushEvents();
        sortOn.push_back(millisecondsSince(start));
        start = Clock::now();
        tree->setSortMode(Library::LibraryOrder);
        flushEvents();
        sortOff.push_back(millisecondsSince(start));
        tree->Destroy();
        flushEvents();

        start = Clock::now();
        {
            std::ifstream in(listPath, std::ios::binary);
            ci::serialization::CheckedBinaryIArchive ar(in);
            std::vector<Material> loaded;
            ar >> loaded;
            if (loaded.size() != materials.size())
                std::fprintf(stderr, "the list did not load\n");
        }
        listLoad.push_back(millisecondsSince(start));

        auto* bare = new wxTreeCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 600),
                                    wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_MULTIPLE | wxTR_HIDE_ROOT);
        start = Clock::now();
        const wxTreeItemId root = bare->AddRoot("Materials");
        const wxTreeItemId user = bare->AppendItem(root, "User materials");
        for (int f = 0; f < kFolders; ++f)
        {
            const wxTreeItemId folder = bare->AppendItem(user, wxString::Format("Folder %d", f));
            for (int i = 0; i < kPerFolder; ++i)
                bare->AppendItem(folder, labels[std::size_t(f * kPerFolder + i)]);
        }
        bare->Expand(user);
        flushEvents();
        bareFill.push_back(millisecondsSince(start));
        bare->Destroy();
        flushEvents();
    }

    const double ls = median(loadShow), on = median(sortOn), off = median(sortOff);
    const double ll = median(listLoad), bf = median(bareFill);
    std::printf("%d materials in %d folders, median of %d runs\n", kFolders * kPerFolder, kFolders, kRuns);
    std::printf("tree library: load and show %8.2f ms   sort on %8.2f ms   sort off %8.2f ms\n", ls, on, off);
    std::printf("references:   vector through checked archive %8.2f ms   bare wxTreeCtrl fill %8.2f ms\n", ll,
                bf);
    std::printf("ratio load and show / (vector load + bare fill): %.2f\n", ls / (ll + bf));
    std::printf("ratio sort on / bare fill: %.2f   sort off / bare fill: %.2f\n", on / bf, off / bf);

    frame->Destroy();
    flushEvents();
    std::remove(libraryPath.c_str());
    std::remove(listPath.c_str());
    rmdir(folderName);
    wxEntryCleanup();
    return 0;
}
