// The window's load road with a 3D project document, as the loading task
// reads one: a ".plz" file opens into the document; a damaged one shows the
// load-failure box and leaves the document as it was.

#include "MainFrame.h"

#include "../app/PlaneWallDocument.h"
#include "../ci/support/ScratchFolder.h"
#include "AnySerializationTypes3D.h"
#include "GuiTestEnvironment.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "ProjectData3D.h"
#include "View.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using namespace Veltrin;
namespace fs = std::filesystem;

class MainFrameLoad3DTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::registerProjectValueTypes();
        static const bool registered3D = []
        {
            addAnySerializationTypes3D();
            return true;
        }();
        (void)registered3D;
        frame = test::showNewWindow(shared.newWindow());
    }

    void TearDown() override
    {
        test::destroyWindow(frame);
    }

    boost::shared_ptr<ProjectData3D> newDocument3D(int sections) const
    {
        auto document =
            boost::make_shared<ProjectData3D>(shared.countries, *shared.settings, ProjectDataSettings());
        document->clear(true, false, std::string());
        for (int s = 1; s < sections; ++s)
            document->addSection();
        return document;
    }

    std::string savedBytes(const ProjectData3D& document)
    {
        const fs::path path = files / "snapshot.plz";
        EXPECT_TRUE(document.save(path.wstring(), 0));
        return ci::test::readFileBytes(path);
    }

    // The loading task, as the window starts it for a file, run to its end.
    bool loadAsTask(const fs::path& path, const boost::shared_ptr<ProjectData>& document)
    {
        const bool started = frame->loadProject(wxString(path.wstring()), document, true);
        frame->waitForTasksEnd();
        ci::test::processPendingEvents();
        return started;
    }

    test::SharedObjects shared;
    ci::test::ScratchFolder files;
    ci::test::ModalDialogAnswers dialogs;
    MainFrame* frame = nullptr;
};

TEST_F(MainFrameLoad3DTest, PlzFileOpensThroughTheLoadingTaskAndADamagedOneChangesNothing)
{
    const fs::path path = files / "model.plz";
    {
        auto source = newDocument3D(3);
        View view;
        view.m_viewSettings.m_iSection = 3;
        source->insertView(view, 0);
        ASSERT_TRUE(source->save(path.wstring(), 0));
    }

    auto document = newDocument3D(1);
    ASSERT_TRUE(loadAsTask(path, document));
    EXPECT_EQ(document->getNumSections(), 3);
    ASSERT_EQ(document->getViews().size(), 1u);
    EXPECT_EQ(document->getViews().front()->m_viewSettings.m_iSection, 3);
    EXPECT_FALSE(document->isDirty());

    const std::string good = ci::test::readFileBytes(path);
    const fs::path damaged = files / "damaged.plz";
    ci::test::writeFileBytes(damaged, good.substr(0, good.size() / 2));
    document->addSection();
    const std::string before = savedBytes(*document);

    const std::size_t shown = dialogs.messages().size();
    dialogs.answer(wxID_OK);
    loadAsTask(damaged, document);
    ASSERT_EQ(dialogs.messages().size(), shown + 1) << "the load-failure box";
    EXPECT_EQ(dialogs.messages().back(), wxT("Can't open file. Operation aborted.\n\"") +
                                             wxString(damaged.wstring()) +
                                             wxT("\": The file is damaged or is not a project file."))
        << "the file and the reason";
    EXPECT_EQ(savedBytes(*document), before);
    EXPECT_EQ(document->getNumSections(), 4);

    // Read at once rather than as a task, the same file is refused the same way, with the same box.
    dialogs.answer(wxID_OK);
    EXPECT_FALSE(frame->loadProject(wxString(damaged.wstring()), document, false));
    EXPECT_EQ(dialogs.messages().size(), shown + 2);
    EXPECT_EQ(dialogs.messages().back(), dialogs.messages()[shown]);
    EXPECT_EQ(savedBytes(*document), before);
}

} // namespace
