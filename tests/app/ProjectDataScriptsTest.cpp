// The project's scripts: default texts from the resource folder, and the
// script editor read only on the GUI thread.

#include "ProjectDataTestSupport.h"

#include "ProcessLog.h"
#include "SimulationTask.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace Veltrin::test
{
namespace
{

// A script-editor callback that records the threads it was called on.
struct RecordingEditor
{
    // Guards threads, because the callback can run on several threads at once. The tests write
    // text and clear threads without this lock, so they do that while no task thread is running.
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::string text = "edited in the editor";

    // The returned callback captures this, so the editor must stay alive and in place as long as
    // the document can call it. It ignores the script name: whichever script is asked for gets the
    // same text.
    ProjectData::ScriptSourceFunction function()
    {
        return [this](const std::string&, std::string& script)
        {
            std::lock_guard<std::mutex> lock(mutex);
            threads.push_back(std::this_thread::get_id());
            script = text;
        };
    }
};

class ProjectDataScriptsTest : public ::testing::Test
{
protected:
    // Declared before document, since members are initialised in this order: the default script
    // files must exist when makeDocument() reads them.
    ScopedResourceFolder resources;
    boost::shared_ptr<ProjectData> document = makeDocument();
    RecordingEditor editor;
};

TEST_F(ProjectDataScriptsTest, ATaskThreadGetsTheStoredTextAndNeverCallsTheEditor)
{
    document->setScriptSourceFunction(editor.function());
    // The start value differs from the stored text, so the check after join() proves that
    // fetchScript() delivered something.
    std::string text = "unchanged";
    std::thread task([&] { text = document->getTasks()[0]->fetchScript(); });
    task.join();
    EXPECT_EQ(text, simulationScriptText);
    EXPECT_TRUE(editor.threads.empty());
}

TEST_F(ProjectDataScriptsTest, OnTheGuiThreadTheEditorsTextIsTakenFirst)
{
    document->setScriptSourceFunction(editor.function());
    std::string text;
    document->getScript("results.py", text);
    EXPECT_EQ(text, "edited in the editor");
    ASSERT_EQ(editor.threads.size(), 1u);
    EXPECT_EQ(editor.threads[0], std::this_thread::get_id());
    // Asking also stores the editor's text, but just for the script named: entry 1 changes and
    // entry 0 keeps its default.
    EXPECT_EQ(document->getScripts()[1].second, "edited in the editor");
    EXPECT_EQ(document->getScripts()[0].second, simulationScriptText);

    // A refresh before a task starts copies every editor text; the task then
    // runs with it without calling the editor.
    editor.text = "refreshed";
    document->refreshScripts();
    // refreshScripts() has called the editor on this thread. Those ids have to go, or the last
    // check would count them as calls from the task.
    editor.threads.clear();
    std::string fromTask;
    std::thread task([&] { fromTask = document->getTasks()[0]->fetchScript(); });
    task.join();
    EXPECT_EQ(fromTask, "refreshed");
    EXPECT_TRUE(editor.threads.empty());
}

TEST_F(ProjectDataScriptsTest, WithoutAnEditorTheStoredTextIsReturned)
{
    std::string text;
    document->getScript("results.py", text);
    EXPECT_EQ(text, resultsScriptText);
}

TEST_F(ProjectDataScriptsTest, AnUnknownNameLeavesTheOutput)
{
    document->setScriptSourceFunction(editor.function());
    std::string text = "kept";
    // An unknown name is turned down before the editor is asked, so neither the output nor the
    // list of threads changes.
    document->getScript("other.py", text);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(editor.threads.empty());
}

TEST_F(ProjectDataScriptsTest, TasksAndEditorReadConcurrentlyWithoutRaces)
{
    document->setScriptSourceFunction(editor.function());
    document->refreshScripts(); // every text is the editor's before the tasks start
    std::vector<std::thread> tasks;
    // One slot per thread, sized before the threads start and not resized afterwards, so the
    // threads write without a lock. A slot keeps the last of its 200 reads.
    std::vector<std::string> texts(4);
    for (std::size_t i = 0; i < texts.size(); ++i)
        tasks.emplace_back(
            [&, i]
            {
                // With i % 2 the four threads share two tasks: threads 0 and 2 read task 0,
                // threads 1 and 3 read task 1.
                for (int k = 0; k < 200; ++k)
                    texts[i] = document->getTasks()[i % 2]->fetchScript();
            });
    for (int k = 0; k < 200; ++k)
    {
        // Meanwhile this thread takes the editor's text for both scripts in turn, even k for
        // simulation.py and odd k for results.py, so storing overlaps with the reads.
        std::string text;
        document->getScript(k % 2 ? "results.py" : "simulation.py", text);
    }
    for (std::thread& task : tasks)
        task.join();
    for (const std::string& text : texts)
        EXPECT_EQ(text, "edited in the editor");
}

TEST(ProjectDataScriptFilesTest, AMissingDefaultScriptGivesAnEmptyTextAndALogLine)
{
    ScopedResourceFolder resources(false);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // makeDocument() looks for it.
    std::ofstream(resources.folder() / "ScriptEditor" / "results.py", std::ios::binary) << "only results";
    // The error log may already hold lines from earlier tests, so just the part added after this
    // point is examined.
    const std::size_t logBefore = errorLogText().size();

    const auto document = makeDocument();

    EXPECT_EQ(document->getScripts()[0], ProjectData::Script("simulation.py", ""));
    EXPECT_EQ(document->getScripts()[1], ProjectData::Script("results.py", "only results"));
    const std::string log = errorLogText().substr(logBefore);
    // The log names the file, dynamicSimulation.py, while the script that it fills is listed as
    // simulation.py.
    EXPECT_NE(log.find("dynamicSimulation.py"), std::string::npos) << log;
    EXPECT_EQ(log.find("results.py"), std::string::npos) << log;
}

TEST(ProjectDataScriptFilesTest, LoadScriptCopiesTheFileByteForByte)
{
    ScopedResourceFolder resources;
    const auto document = makeDocument();
    std::string text = "old";
    document->loadScript((resources.folder() / "ScriptEditor" / "results.py").u8string(), text);
    EXPECT_EQ(text, resultsScriptText);
    // A file that can't be read empties the output, unlike getScript() with an unknown name, which
    // leaves it alone.
    document->loadScript((resources.folder() / "none.py").u8string(), text);
    EXPECT_EQ(text, "");
}

TEST(ProjectDataScriptFilesTest, ResetScriptsDropsSurplusAndEditedTexts)
{
    ScopedResourceFolder resources;
    const auto document = makeDocument();
    document->setScriptSourceFunction([](const std::string&, std::string& text) { text = "changed"; });
    std::string text;
    // Nothing but this call puts "changed" into the stored text; setting the callback alone would
    // leave nothing to reset.
    document->getScript("simulation.py", text);
    document->setScriptSourceFunction({});
    document->resetScripts();
    const ProjectData::Scripts expected{{"simulation.py", simulationScriptText},
                                        {"results.py", resultsScriptText}};
    EXPECT_EQ(document->getScripts(), expected);
}

} // namespace
} // namespace Veltrin::test
