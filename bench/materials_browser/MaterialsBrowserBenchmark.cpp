// Initialises a materials browser whose user library holds 5000 materials in
// 200 folders, 50 of them with their own texture of 512 x 512 (the path the
// library window takes: construction, init with its three pages, default
// materials, image take-over, the queued expansion). Reference in the same
// run: the same file's node and image library read through the checked
// archive alone, without tree or window.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/materials_browser/materials_browser_bench

#include "TreeLibraryBenchSupport.h"

#include "heat_conduction_2d/MaterialSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"
#include "wxTorviTreeLibrary/TreeLibraryNodeSerialization.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>

#include <wx/frame.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace tree_library_bench;
using Browser = TorviKastelworksWidgets::TorviConstructionMaterialsWidget;
using Material = ci::heat_conduction_2d::Material;
using Tree = Browser::Tree;
using ci::image::ImageLibrary;

// 200 folders of 25 make 5000 materials. kTextures has to divide that total, because main derives
// its texture step by integer division (5000 / 50 = 100) and then expects exactly kTextures images
// back.
constexpr int kFolders = 200;
constexpr int kPerFolder = 25;
constexpr int kTextures = 50;
constexpr int kSide = 512;
constexpr int kRuns = 5;

// The order matters: main checks the images at index 2, and the textured materials store 2 as
// their texture library ID. Every call makes new library objects, so no run starts with images
// that an earlier run loaded.
TorviKastelworksWidgets::MaterialImageLibraries imageLibraries()
{
    return {{"Project images", boost::make_shared<ImageLibrary>(false)},
            {"Default material library images", boost::make_shared<ImageLibrary>(true)},
            {"User material library images", boost::make_shared<ImageLibrary>(false)},
            {"PHI library images", boost::make_shared<ImageLibrary>(false)}};
}

} // namespace

int main(int argc, char** argv)
{
    if (!startToolkit(argc, argv))
        return 1;
    char folderName[] = "/tmp/materials-browser-bench-XXXXXX";
    // mkdtemp writes the final name over the six X characters, so the buffer has to be a writable
    // array and the string below may be built only after this call.
    if (!mkdtemp(folderName))
        return 1;
    const std::string folder(folderName);
    // init receives only the folder, so the browser has to find the library under this file name.
    const std::string libraryPath = folder + "/customMaterials.bin";

    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "materials browser benchmark", wxPoint(0, 0), wxSize(800, 700));
    frame->Show();

    ImageLibrary images(false);
    std::vector<unsigned char> pixels(std::size_t(kSide) * kSide * 3);
    for (int t = 0; t < kTextures; ++t)
    {
        // The term t * 31 keeps the textures apart: 31 is odd, so the first byte differs for all
        // 50 (0, 31, 62 and so on, modulo 256).
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>((i * 7 + std::size_t(t) * 31 + i / (kSide * 3)) & 0xff);
        ci::image::bmp_image picture;
        picture.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, kSide, kSide,
                    pixels.data());
        // The ID built from t is the number that the materials store in m_iTextureID below.
        images.addImage(picture, ci::image::ImageID(t, kSide * kSide, "texture " + std::to_string(t)), true);
    }
    auto top = boost::make_shared<Tree::Node>();
    top->subtree = true;
    for (int f = 0; f < kFolders; ++f)
    {
        auto sub = boost::make_shared<Tree::Node>();
        sub->subtree = true;
        sub->value.m_strName = L"Folder " + std::to_wstring(f);
        sub->value.m_type = static_cast<Material::Type>(TorviKastelworksWidgets::materialFolderKind);
        for (int i = 0; i < kPerFolder; ++i)
        {
            const int n = f * kPerFolder + i;
            auto item = boost::make_shared<Tree::Node>();
            item->value.m_strName = L"Material " + std::to_wstring(n);
            // With a step of 100, materials 0, 100, ..., 4900 get a texture; material 300, the
            // first one in folder 12, gets texture 3.
            if (n % (kFolders * kPerFolder / kTextures) == 0)
            {
                item->value.m_iTextureLibraryID = 2;
                item->value.m_iTextureID = n / (kFolders * kPerFolder / kTextures);
            }
            sub->children.push_back(item);
        }
        top->children.push_back(sub);
    }
    {
        // The block destroys the writer tree before the first browser is timed.
        Tree writer(frame, wxID_ANY, false);
        // Adds the images to the same archive as the tree. A binary archive does not look entries
        // up by name, so the reference read below has to take node and image_library in the order
        // they were written.
        writer.m_subLibrarySaveCallback = [&images](int, boost::archive::binary_oarchive& ar)
        { ar << boost::serialization::make_nvp("image_library", images); };
        if (!writer.saveLibrary(libraryPath, Tree::Binary, top))
            return 1;
    }

    std::vector<double> browserInit, archiveRead;
    for (int run = 0; run < kRuns; ++run)
    {
        auto libraries = imageLibraries();
        // The clock starts after the libraries are made and covers the constructor, init and the
        // events that init leaves behind.
        auto start = Clock::now();
        auto* browser = new Browser(frame);
        browser->init(
            wxString(), wxString(folder), wxString(folder), libraries, {}, [](const Material&) {},
            [](Material&) { return false; }, [](std::vector<Material>&) {});
        // Work that the browser queued runs only when events are processed, so the time is read
        // after this call.
        flushEvents();
        browserInit.push_back(millisecondsSince(start));
        // The libraries are held by shared pointers, so images that the browser loads are visible
        // here. A mismatch only prints a message; the run still counts.
        if (libraries[2].second->getImages().size() != std::size_t(kTextures))
            std::fprintf(stderr, "the textures did not load\n");
        // Destroying saves: the file stays the same library.
        browser->Destroy();
        flushEvents();

        start = Clock::now();
        {
            std::ifstream in(libraryPath, std::ios::binary);
            // The node tree and the images are local to this block, so the reference time includes
            // freeing them as well as reading them.
            ci::serialization::CheckedBinaryIArchive ar(in);
            Tree::NodePtr node;
            ImageLibrary read(false);
            ar >> boost::serialization::make_nvp("node", node);
            ar >> boost::serialization::make_nvp("image_library", read);
            if (!node || read.getImages().size() != std::size_t(kTextures))
                std::fprintf(stderr, "the archive did not read\n");
        }
        archiveRead.push_back(millisecondsSince(start));
    }

    const double b = median(browserInit), r = median(archiveRead);
    std::printf("%d materials in %d folders, %d textures of %d x %d, median of %d runs\n",
                kFolders * kPerFolder, kFolders, kTextures, kSide, kSide, kRuns);
    std::printf("browser init %8.1f ms (target < 1000 ms)   checked archive alone %8.1f ms   ratio %.2f\n", b,
                r, b / r);

    // wxWidgets deletes a top-level window later, while handling events, so the flush has to come
    // before wxEntryCleanup.
    frame->Destroy();
    flushEvents();
    // rmdir removes only an empty folder, so the library and its backup go first. If there is no
    // backup, remove just fails without effect.
    std::remove(libraryPath.c_str());
    std::remove((libraryPath + ".bak").c_str());
    rmdir(folderName);
    wxEntryCleanup();
    return 0;
}
