// The download dialog driven as its only caller would drive it, beside the real
// main window: made without a parent, themed with the main window's graphic
// layout, connected to a local FTP server and downloading into a replacing file
// that is committed only when the dialog ends with OK. A complete download
// replaces the target; a Cancel during a stalled transfer leaves neither the
// target nor a temporary file. The main window paints while the dialog runs,
// and its project stays unchanged.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "ProjectData.h"
#include "VeltrinApp.h"
#include "wxTorviDownloadDlg/TorviDownloadDlg.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "FtpTestServer.h"
#include "GuiTestEnvironment.h"
#include "file/ReplacingFile.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/timer.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace veltrin_app_download_test
{
using namespace veltrin_app_test;
namespace
{

using TorviKastelworksWidgets::TorviDownloadDlg;

constexpr const char* kUser = "veltrin-test";
constexpr const char* kPassword = "only-for-this-test";

std::string someBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// What the caller does: the download goes into a temporary file beside the
// target, which replaces the target only after OK.
int downloadInto(const std::filesystem::path& target, const ci::test::FtpTestServer& server,
                 const wxString& remote, const std::function<void(TorviDownloadDlg&)>& whileRunning,
                 ci::test::ModalDialogAnswers& dialogs)
{
    ci::ReplacingFile file(target.string());
    if (!file.open())
        return wxID_ABORT;
    ci::ReplacingFileBuffer buffer(file);
    std::ostream out(&buffer);

    TorviDownloadDlg dialog(nullptr, wxID_ANY, "Download");
    const auto layout = Veltrin::AuiArt::getGraphicLayout();
    dialog.setGraphicLayout(layout);
    EXPECT_EQ(dialog.GetBackgroundColour(), layout->m_backgroundColor);
    if (!dialog.connectFTP("127.0.0.1", kUser, kPassword, server.service()) ||
        !dialog.startFTPDownload(remote, &out))
        return wxID_ABORT;
    dialog.Bind(TorviKastelworksWidgets::DELAY_DOWNLOAD_DLL_MESSAGE,
                [&dialog, whileRunning](wxCommandEvent& event)
                {
                    event.Skip();
                    if (whileRunning)
                        whileRunning(dialog);
                });
    dialogs.whileShown([](wxDialog&) {});
    const int result = dialog.ShowModal();
    if (result == wxID_OK && (!buffer.flushed() || !file.commit()))
        return wxID_ABORT;
    return result;
}

TEST(VeltrinAppDownloadTest, DownloadIsCommittedOnOkAndLeavesNothingOnCancel)
{
    roadTestFromAnEmptyStart(
        [&](Veltrin::VeltrinApp& running, Veltrin::MainFrame& frame, ci::test::ModalDialogAnswers& dialogs)
        {
            const bool dirtyBefore = frame.getProject()->isDirty();
            Veltrin::GLCanvas& canvas = *frame.getGLCanvas();
            int paints = 0;
            const auto countPaint = [&paints](wxPaintEvent& event)
            {
                ++paints;
                event.Skip();
            };
            canvas.Bind(wxEVT_PAINT, countPaint);

            ci::test::ScratchFolder served;
            ci::test::writeFileBytes(served / "package.bin", someBytes(300000, 3));
            ci::test::ScratchFolder targets;

            // A complete download replaces the target with the server's bytes.
            {
                const ci::test::FtpTestServer server(served.path(), kUser, kPassword);
                EXPECT_EQ(downloadInto(targets / "package.bin", server, "package.bin", {}, dialogs), wxID_OK);
                EXPECT_EQ(ci::test::readFileBytes(targets / "package.bin"), someBytes(300000, 3));
                EXPECT_EQ(namesIn(targets.path()), std::vector<std::string>{"package.bin"});
            }

            // A stalled transfer: the main window paints while the dialog
            // waits, then Cancel; nothing is left in the target folder.
            {
                const ci::test::FtpTestServer server(served.path(), kUser, kPassword, "stall");
                ci::test::ScratchFolder cancelled;
                wxTimer later;
                int paintsWhileRunning = -1;
                TorviDownloadDlg* running = nullptr;
                later.Bind(wxEVT_TIMER,
                           [&](wxTimerEvent&)
                           {
                               paintsWhileRunning = paints;
                               auto* cancel = running ? running->FindWindow(wxID_CANCEL) : nullptr;
                               ASSERT_NE(cancel, nullptr);
                               auto* click = new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL);
                               click->SetEventObject(cancel);
                               cancel->GetEventHandler()->QueueEvent(click);
                           });
                const int paintsBefore = paints;
                const auto whileRunning = [&](TorviDownloadDlg& dialog)
                {
                    if (running)
                        return;
                    running = &dialog;
                    canvas.Refresh(false);
                    later.StartOnce(1000);
                };
                EXPECT_EQ(
                    downloadInto(cancelled / "package.bin", server, "package.bin", whileRunning, dialogs),
                    wxID_CANCEL);
                EXPECT_NE(running, nullptr);
                EXPECT_GT(paintsWhileRunning, paintsBefore);
                EXPECT_TRUE(namesIn(cancelled.path()).empty());
            }

            canvas.Unbind(wxEVT_PAINT, countPaint);
            EXPECT_EQ(frame.getProject()->isDirty(), dirtyBefore);
        });
}

} // namespace
} // namespace veltrin_app_download_test
