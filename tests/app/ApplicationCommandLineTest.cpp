#include "ApplicationCommandLine.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <vector>

namespace
{

using TorviKastelworksWidgets::CommandLineValues;

// Parses like the start-up; the result is what the start-up returns.
bool parse(std::vector<wxString> arguments, CommandLineValues& values)
{
    arguments.insert(arguments.begin(), "veltrin");
    std::vector<std::string> storage;
    for (const wxString& argument : arguments)
        storage.push_back(argument.utf8_string());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    wxCmdLineParser parser(TorviKastelworksWidgets::commandLineDesc);
    parser.SetCmdLine(static_cast<int>(storage.size()), argv.data());
    wxLogNull quiet; // the usage text
    if (parser.Parse(false) != 0)
        return false;
    return TorviKastelworksWidgets::readCommandLine(parser, values);
}

TEST(ApplicationCommandLineTest, PositionalParametersAndRefusedArguments)
{
    const struct
    {
        std::vector<wxString> arguments;
        bool accepted;
        wxString inputFile;
        wxString customOption1;
    } cases[] = {
        {{}, true, "", ""},
        {{"/tmp/a project.tvp"}, true, "/tmp/a project.tvp", ""},
        {{"batch.py", "fast"}, true, "batch.py", "fast"},
        {{"a", "b", "c"}, false, "", ""},
        {{"-v"}, false, "", ""},
        {{"--help"}, false, "", ""},
        {{"file", "--size=3"}, false, "", ""},
    };
    for (const auto& c : cases)
    {
        CommandLineValues values;
        EXPECT_EQ(parse(c.arguments, values), c.accepted) << c.arguments.size();
        EXPECT_EQ(values.inputFile, c.inputFile);
        EXPECT_EQ(values.customOption1, c.customOption1);
    }
}

TEST(ApplicationCommandLineTest, BatchScriptsEndInPy)
{
    EXPECT_TRUE(TorviKastelworksWidgets::isBatchScript("/work/run.py"));
    // The ending is compared as written, as the main window's start-up load does.
    EXPECT_FALSE(TorviKastelworksWidgets::isBatchScript("RUN.PY"));
    EXPECT_FALSE(TorviKastelworksWidgets::isBatchScript("project.tvp"));
    EXPECT_FALSE(TorviKastelworksWidgets::isBatchScript(""));
    EXPECT_FALSE(TorviKastelworksWidgets::isBatchScript("py"));
}

} // namespace
