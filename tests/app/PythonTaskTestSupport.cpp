/*
 * Runs the code under test in two ways: a single script task inside the test process, and the
 * whole runner as a child process. The in-process path starts Python, then hands the task its
 * script, settings and output target before doing its work. The child path shares no state with
 * the test, so its outcome comes back as an exit code, the captured error text and whatever files
 * it wrote.
 */
#include "PythonTaskTestSupport.h"

#include "../ci/support/ScratchFolder.h"

#include <boost/property_tree/json_parser.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace Veltrin::test
{

TaskOutcome runScriptTask(int index, const std::string& source, const ci::ParameterMap& input,
                          const ci::DescriptorList& inputDescriptors, const ScriptOutputTarget& target,
                          const ci::ParameterMap& settings)
{
    ensurePythonStarted();
    const auto task = boost::make_shared<SimulationTask>(index, index == 0 ? "simulation.py" : "results.py",
                                                         [source](std::string& text) { text = source; });
    task->setOutputTarget(target);
    task->setApplicationSettings(settings);
    TaskOutcome outcome;
    // The progress callback answers true each time, so a run started here is not stopped through
    // it.
    outcome.result = task->doWork(
        boost::make_shared<DriverContext>(), input, inputDescriptors, outcome.output,
        outcome.outputDescriptors, [](int, int, const std::wstring&) { return true; }, outcome.failure);
    return outcome;
}

ci::ParameterMap languageSettings(const std::string& language)
{
    return {{"localization", ci::ParameterMap{{"language", language}}}};
}

RunnerProcess runRunner(const std::vector<std::string>& arguments)
{
    ci::test::ScratchFolder scratch;
    const std::string errorFile = (scratch / "stderr.txt").string();
    std::vector<std::string> argv{VELTRIN_PROJECT_RUNNER};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // These pointers refer to the strings inside argv, so argv must not change or go away before
    // the spawn.
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // A file, unlike a pipe, cannot fill up and block the child while the parent only waits.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, argv.front().c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start the runner " + argv.front());

    int status = 0;
    // A signal can interrupt the wait with EINTR, in which case the child is still to be reaped.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for the runner");
    RunnerProcess process;
    // A child ended by signal 11 gives 128 + 11 = 139, as shells report it.
    process.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    process.standardError = ci::test::readFileBytes(errorFile);
    return process;
}

std::filesystem::path runnerResources()
{
    return VELTRIN_RUNNER_RESOURCES;
}

boost::property_tree::ptree readJson(const std::filesystem::path& path)
{
    boost::property_tree::ptree tree;
    // Throws when the file is absent or malformed, which fails the calling test.
    boost::property_tree::read_json(path.string(), tree);
    return tree;
}

} // namespace Veltrin::test
