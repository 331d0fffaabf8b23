// The template chooser opened on a category of 200 templates with 400 × 300 previews, beside the same
// dialog opened on an empty category, in one run (target: under 1 s). Needs an X display: run it
// under xvfb-run.

#include "TemplateDlg.h"

#include "Settings.h"
#include "../common/ToolkitMain.h"
#include "wxTorviComboBox/TorviComboBox.h"

#include <boost/filesystem.hpp>
#include <boost/filesystem/fstream.hpp>
#include <boost/make_shared.hpp>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

namespace bfs = boost::filesystem;

void processPending()
{
    for (int i = 0; i < 20 && wxTheApp->Pending(); ++i)
        wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// Opens the chooser, shows the category named `key` and lays it out on screen; seconds.
double openOn(wxWindow* parent, const bfs::path& root, const char* key)
{
    const auto start = std::chrono::steady_clock::now();
    Veltrin::TemplateDlg dialog(parent, boost::make_shared<Veltrin::Settings>(), root);
    for (unsigned int i = 0; i < dialog.folderChoice()->GetCount(); ++i)
        if (dialog.folderChoice()->GetString(i) == key && dialog.folderChoice()->GetSelection() != int(i))
        {
            dialog.folderChoice()->SetSelection(static_cast<int>(i));
            wxCommandEvent chosen(wxEVT_COMBOBOX, dialog.folderChoice()->GetId());
            dialog.folderChoice()->GetEventHandler()->ProcessEvent(chosen);
        }
    dialog.Show();
    dialog.Update();
    processPending();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    dialog.Hide();
    return seconds;
}

int run()
{
    wxImage::AddHandler(new wxPNGHandler);
    const bfs::path root = bfs::temp_directory_path() / bfs::unique_path("chooser-bench-%%%%");
    const bfs::path many = root / "PallidorPro" / "en_US" / "Many";
    bfs::create_directories(many);
    bfs::create_directories(root / "PallidorPro" / "en_US" / "Empty");
    wxImage picture(400, 300);
    for (int i = 0; i < 200; ++i)
    {
        const std::string name = "t" + std::to_string(1000 + i);
        bfs::ofstream(many / (name + ".plq")) << "project";
        picture.SetRGB(wxRect(0, 0, 400, 300), 40, static_cast<unsigned char>(i), 200);
        picture.SaveFile(wxString((many / (name + ".png")).string()), wxBITMAP_TYPE_PNG);
    }
    auto* parent = new wxFrame(nullptr, wxID_ANY, "bench");
    std::vector<double> full, empty;
    for (int round = 0; round < 3; ++round)
    {
        empty.push_back(openOn(parent, root, "Empty"));
        full.push_back(openOn(parent, root, "Many"));
    }
    parent->Destroy();
    bfs::remove_all(root);
    const double bestFull = *std::min_element(full.begin(), full.end());
    const double bestEmpty = *std::min_element(empty.begin(), empty.end());
    std::printf("template chooser, best of 3: 200 previews of 400 x 300 %.3f s, empty category %.3f s "
                "(ratio %.1f; target under 1 s)\n",
                bestFull, bestEmpty, bestEmpty > 0 ? bestFull / bestEmpty : 0.0);
    return 0;
}

} // namespace

int main(int, char** argv)
{
    return bench::runWithToolkit(argv, [] { return run(); });
}
