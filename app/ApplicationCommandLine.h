#pragma once

// The program's command line: an optional input file (a project, or a ".py"
// batch script) and an optional custom option. No switches, no options.

#include <wx/cmdline.h>
#include <wx/string.h>

namespace TorviKastelworksWidgets
{

// The description handed to the toolkit's parser, ended by the end entry.
extern const wxCmdLineEntryDesc commandLineDesc[];

struct CommandLineValues
{
    wxString inputFile;
    wxString customOption1;
};

// Reads the parsed parameters into `values`; true (the parser has already
// refused a third parameter or anything that looks like a switch).
bool readCommandLine(const wxCmdLineParser& parser, CommandLineValues& values);

// True when `inputFile` names a batch script, which runs without windows that
// wait for the user.
bool isBatchScript(const wxString& inputFile);

} // namespace TorviKastelworksWidgets
