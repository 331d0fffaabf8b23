// The interpreter the program starts does not depend on the user's
// environment: PYTHONHOME, PYTHONPATH, the user's site folder and another
// python3 first on PATH change nothing. The interpreter is one per process,
// so the check runs in a child: this test program again, filtered to the
// child test, which runs only when the parent set its marker variable.

#include "PythonTestSupport.h"

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace Veltrin::test
{
namespace
{

namespace fs = boost::filesystem;

// The value of this variable is the path of the result file, so one setting both marks the child
// process and tells it where to write. In an ordinary run the variable is absent and the child
// test skips itself.
const char childMarker[] = "VELTRIN_PYTHON_ISOLATION_RESULT";

void writeFile(const fs::path& path, const std::string& text)
{
    // An output stream does not create missing directories, so they are made first. The stream is
    // a temporary that closes at the end of its statement, so the text is on disk when the
    // function returns.
    fs::create_directories(path.parent_path());
    std::ofstream(path.string()) << text;
}

std::string readFile(const fs::path& path)
{
    // A file that does not exist reads as an empty string, so a child that wrote nothing shows up
    // in the comparison of the result.
    std::ifstream in(path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PythonIsolationTest, EnvironmentDoesNotChangeTheInterpreter)
{
    const fs::path root = fs::temp_directory_path() / fs::unique_path("veltrin-python-isolation-%%%%-%%%%");
    const fs::path emptyHome = root / "empty-home";
    const fs::path fakeBin = root / "bin";
    const fs::path strayPath = root / "stray-path";
    const fs::path userHome = root / "user";
    const fs::path result = root / "result.txt";
    const fs::path fakeRan = root / "fake-python-ran";
    fs::create_directories(emptyHome);
    // Another python3 first on PATH leaves a mark if anything starts it.
    writeFile(fakeBin / "python3", "#!/bin/sh\ntouch '" + fakeRan.string() + "'\nexit 1\n");
    // Without the execute permission a search of PATH would pass over this file, and the missing
    // mark would prove nothing.
    fs::permissions(fakeBin / "python3", fs::owner_all);
    // Modules that would shadow the standard library or run at start-up.
    writeFile(strayPath / "json.py", "raise ImportError('the stray json was imported')\n");
    writeFile(strayPath / "sitecustomize.py", "raise SystemExit('stray sitecustomize ran')\n");
    writeFile(userHome / ".local/lib/python3.11/site-packages/usercustomize.py",
              "raise SystemExit('user site ran')\n");

    // The child gets a copy of this process's environment in which the five tested variables are
    // left out first, because a second entry for the same name could be hidden by the old one.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string text = *entry;
        // rfind with position 0 is a prefix test. The equals sign keeps "PATH=" from also dropping
        // a variable such as PATH_EXTRA, and "HOME=" does not match PYTHONHOME, because the match
        // must begin at the first character.
        for (const char* replaced : {"PYTHONHOME=", "PYTHONPATH=", "PATH=", "HOME=", "PYTHONSTARTUP="})
            if (text.rfind(replaced, 0) == 0)
                goto skip;
        environment.push_back(text);
    skip:;
    }
    const char* path = std::getenv("PATH");
    environment.push_back("PYTHONHOME=" + emptyHome.string());
    environment.push_back("PYTHONPATH=" + strayPath.string());
    environment.push_back("PYTHONSTARTUP=" + (strayPath / "sitecustomize.py").string());
    // The old PATH stays behind the fake folder. When there is none, no colon is added, since an
    // empty entry would stand for the current folder.
    environment.push_back("PATH=" + fakeBin.string() + (path ? ":" + std::string(path) : std::string()));
    environment.push_back("HOME=" + userHome.string());
    environment.push_back(std::string(childMarker) + "=" + result.string());
    // These pointers lead into the strings of environment, which must therefore stay unchanged
    // until the child has been spawned.
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    // posix_spawn does not search PATH, so it needs the full path of the running program, which
    // Linux gives through this link.
    std::string program = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PythonIsolationChildTest.*";
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only after a normal exit, so a child killed by a signal fails
    // here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child test failed; status " << status;
    // A child that skipped its test also exits with 0. Only this text proves that the script ran
    // to its last line.
    EXPECT_EQ(readFile(result), "3.11 json zlib locale\n");
    EXPECT_FALSE(fs::exists(fakeRan)) << "the python3 first on PATH was started";
    fs::remove_all(root);
}

TEST(PythonIsolationChildTest, StartsTheBuildsInterpreter)
{
    const char* resultPath = std::getenv(childMarker);
    if (!resultPath)
        GTEST_SKIP() << "runs as the child of PythonIsolationTest only";
    ensurePythonStarted();
    RecordingSink output;
    {
        PythonContext context(output.sink(), "isolation.py");
        ASSERT_TRUE(context.runSource("import sys, json, zlib, locale\n"
                                      "assert json.loads(json.dumps({'a': [1]})) == {'a': [1]}\n"
                                      "assert zlib.decompress(zlib.compress(b'abc')) == b'abc'\n"
                                      "locale.setlocale(locale.LC_NUMERIC, 'C')\n"
                                      "assert not any(p.startswith(sys.prefix + '/x') for p in sys.path)\n"
                                      "assert json.__file__.startswith(sys.base_prefix), json.__file__\n"
                                      "assert sys.flags.isolated and sys.flags.no_user_site\n"
                                      "print('%d.%d' % sys.version_info[:2], 'json zlib locale')\n"))
            << output.text();
    }
    // The assertion above leaves the test when the script fails, so the result file appears only
    // after a successful script.
    std::ofstream(resultPath) << output.text();
}

} // namespace
} // namespace Veltrin::test
