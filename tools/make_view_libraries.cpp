// Writes the default view libraries delivered with the program, "views.bin",
// into <resources>/Data/<language> for every interface language. They hold
// the library views that the delivered project templates name in their
// "report" entries; the delivered templates name none, so each file holds
// the empty "Default Views" folder.
//
// Run under a display (the library's tree is a window):
//   xvfb-run -a build/app/make_view_libraries resources

#include "ViewTreeLibrary.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <string>

namespace
{

using Veltrin::ViewTreeLibrary;
using NodePtr = ViewTreeLibrary::NodePtr;

NodePtr defaultLibrary()
{
    // The folder's name is replaced by the sub-library's when the file is read.
    auto node = boost::make_shared<ViewTreeLibrary::Node>();
    node->subtree = true;
    node->value.setName(L"Default Views");
    return node;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <resource folder>\n", argv[0]);
        return 2;
    }
    const wxString resources = wxString::FromUTF8(argv[1]);
    int toolkitArgc = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "The toolkit did not start: is there a display?\n");
        return 1;
    }
    int status = 0;
    {
        wxFrame frame(nullptr, wxID_ANY, "view libraries");
        auto* tree = new ViewTreeLibrary(&frame, wxID_ANY, false);
        // The interface languages of the "language" setting.
        for (const char* language : {"en_US", "it_IT", "fr_FR", "es_ES"})
        {
            const wxString folder = resources + "/Data/" + language;
            if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) ||
                !tree->saveLibrary(folder + "/views.bin", ViewTreeLibrary::Binary, defaultLibrary()))
            {
                std::fprintf(stderr, "Could not write the view library of %s\n", language);
                status = 1;
            }
        }
    }
    wxEntryCleanup();
    return status;
}
