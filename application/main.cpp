/*
 * Registers the factory for the application object, then hands control to wxEntry.
 */
#include "VeltrinApp.h"

#include <wx/init.h>

namespace
{

wxAppConsole* createApplication()
{
    return new Veltrin::VeltrinApp;
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInitializerFunction(createApplication);
    return wxEntry(argc, argv);
}
