/*
 * Describes two optional positional parameters, copies those given into a CommandLineValues and
 * recognises batch scripts by their extension.
 */
#include "ApplicationCommandLine.h"

#include <wx/filename.h>

namespace TorviKastelworksWidgets
{

const wxCmdLineEntryDesc commandLineDesc[] = {
    {wxCMD_LINE_PARAM, nullptr, nullptr, "name of the file to load", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_PARAM, nullptr, nullptr, "custom option 1", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};

bool readCommandLine(const wxCmdLineParser& parser, CommandLineValues& values)
{
    // Position alone tells the values apart, so the custom option needs a file before it. A
    // missing parameter leaves its field as it was.
    if (parser.GetParamCount() >= 1)
        values.inputFile = parser.GetParam(0);
    if (parser.GetParamCount() >= 2)
        values.customOption1 = parser.GetParam(1);
    return true;
}

bool isBatchScript(const wxString& inputFile)
{
    // As written: "x.PY" opens as a project file.
    return inputFile.EndsWith(wxT(".py"));
}

} // namespace TorviKastelworksWidgets
