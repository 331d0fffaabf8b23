// Clearing the project removes the Edilclima exchange files of the set
// exchange folder, and only those.

#include "MainFrame.h"

#include "EdilclimaExchangeFolder.h"
#include "GuiTestEnvironment.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace main_frame_edilclima_test
{

namespace fs = std::filesystem;

// Fills a folder with matching and non-matching files, points the application's exchange path at
// it, clears the project and looks at what is left. The file in the subfolder shows that the
// removal descends, and other.png shows that a .png extension alone is not enough.
TEST(MainFrameEdilclimaTest, ClearingTheProjectRemovesTheExchangeFiles)
{
    // The process id keeps test processes that run side by side out of one another's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("veltrin_edilclima_frame_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    for (const char* name : {"Pallidor.png", "Pallidor.mlx", "sub/Pallidor2.png", "other.png"})
        std::ofstream(folder / name) << "x";

    Veltrin::test::SharedObjects shared;
    ci::test::ModalDialogAnswers dialogs;
    auto* frame = Veltrin::test::showNewWindow(shared.newWindow());

    // The path is global, so it is put back before the checks, once pending events have run under
    // the test folder.
    const std::string previous = Veltrin::g_edilclimaPath;
    Veltrin::setEdilclimaPath(folder.string());
    frame->clearProject(true);
    ci::test::processPendingEvents();
    Veltrin::setEdilclimaPath(previous);

    EXPECT_FALSE(fs::exists(folder / "Pallidor.png"));
    EXPECT_FALSE(fs::exists(folder / "Pallidor.mlx"));
    EXPECT_FALSE(fs::exists(folder / "sub/Pallidor2.png"));
    EXPECT_TRUE(fs::exists(folder / "other.png"));

    Veltrin::test::destroyWindow(frame);
    fs::remove_all(folder);
    // Clearing with this argument raised no dialog, and neither did closing the window.
    EXPECT_TRUE(dialogs.titles().empty());
}

} // namespace main_frame_edilclima_test
