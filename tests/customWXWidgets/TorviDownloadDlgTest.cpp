// The download dialog on real windows, downloading from a real FTP server
// (pyftpdlib) on 127.0.0.1: the bytes that arrive in the streams, the progress
// lines, the messages and what ShowModal returns, Cancel included.

#include "wxTorviDownloadDlg/TorviDownloadDlg.h"

#include "FtpTestServer.h"
#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace torvi_download_dlg_test
{
namespace
{

using TorviKastelworksWidgets::TorviDownloadDlg;
using Clock = std::chrono::steady_clock;

// Both the server and connectFTP get these credentials, so a login succeeds unless a test passes a
// different password on purpose.
constexpr const char* kUser = "veltrin-test";
constexpr const char* kPassword = "only-for-this-test";
// Fixed tail of a progress line. figureOf measures with its length and the tests compare whole
// lines against it, so a change of wording in the dialog has to be made here too.
constexpr const char* kPleaseWait = "downloaded. Please wait...";
// The FTP client's read time-out.
constexpr auto kReadTimeout = std::chrono::seconds(5);

// The same size and seed give the same bytes, because the output of std::mt19937 is fixed by the
// standard. Tests can therefore write a file and later rebuild its expected content with a second
// call instead of keeping a copy.
std::string randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    // Keeps the low eight bits of each draw, so zero bytes and line ends occur as well; a transfer
    // that converted text or stopped at a zero would not compare equal.
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Compares without printing the bytes on failure.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.size() << " bytes, expected " << expected.size();
}

// The figure of a progress line of `file`, and whether it is in per cent.
bool figureOf(const wxString& line, const wxString& file, double& figure, bool& percent)
{
    // Accepts lines of the form "plain.nosize 1.5MB downloaded. Please wait...". The space after
    // the name belongs to the match, so a name that merely begins with `file` does not pass.
    if (!line.StartsWith(file + " ") || !line.EndsWith(wxString(" ") + kPleaseWait))
        return false;
    // Cuts out the figure with its unit; the 2 stands for the two separating spaces. For
    // "sized.bin 48.8% downloaded. Please wait..." the lengths are 42 - 9 - 2 - 26 = 5, which
    // leaves "48.8%".
    wxString middle = line.Mid(file.length() + 1, line.length() - file.length() - 2 - wxStrlen(kPleaseWait));
    percent = middle.EndsWith("%");
    if (!percent && !middle.EndsWith("MB"))
        return false;
    // The unit is one character for "%" and two for "MB"; what remains must be a bare number.
    middle.RemoveLast(percent ? 1 : 2);
    // Parses with a decimal point whatever the locale, and returns false if anything but a number
    // is left.
    return middle.ToCDouble(&figure);
}

// Posts the click instead of calling the handler, so the button reacts from the event loop after
// the current handler has returned. Tests can thus cancel from inside a progress or timer handler.
void queueClick(wxWindow& button)
{
    auto* click = new wxCommandEvent(wxEVT_BUTTON, button.GetId());
    click->SetEventObject(&button);
    // QueueEvent takes ownership of the heap-allocated event, so it must not be deleted here.
    button.GetEventHandler()->QueueEvent(click);
}

// Shared state of the tests. The handler that makeDialog binds captures the fixture, so a dialog
// must not outlive it; the tests keep dialogs as locals, which are destroyed first.
class TorviDownloadDlgTest : public ::testing::Test
{
protected:
    void addFile(const std::string& name, const std::string& bytes)
    {
        ci::test::writeFileBytes(root.path() / name, bytes);
    }

    // A dialog whose progress lines are collected into `lines`; connected to
    // `server` when given.
    std::unique_ptr<TorviDownloadDlg> makeDialog(const ci::test::FtpTestServer* server)
    {
        auto dialog = std::make_unique<TorviDownloadDlg>(nullptr, wxID_ANY, "Download");
        // Bound after the dialog's own handler, so called before it.
        dialog->Bind(TorviKastelworksWidgets::DELAY_DOWNLOAD_DLL_MESSAGE,
                     [this](wxCommandEvent& event)
                     {
                         // Stored before onLine runs, so the callback already finds the current
                         // line counted in `lines`.
                         lines.push_back(event.GetString());
                         if (onLine)
                             onLine();
                         // Passes the event on to the dialog's own handler; without it the message
                         // label would not follow the lines, and the label checks would fail.
                         event.Skip();
                     });
        if (server)
        {
            // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that
            // returns a value.
            EXPECT_TRUE(dialog->connectFTP("127.0.0.1", kUser, kPassword, server->service()));
        }
        return dialog;
    }

    // Runs the dialog modally for real, as its caller does.
    int run(TorviDownloadDlg& dialog)
    {
        dialogs.whileShown([](wxDialog&) {});
        return ci::test::runModal(dialog, [] {});
    }

    wxButton& cancelButton(TorviDownloadDlg& dialog)
    {
        auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
        EXPECT_NE(button, nullptr);
        return *button;
    }

    // Served as the root of the FTP server. Servers are locals of the test bodies, so they are
    // gone before the folder is.
    ci::test::ScratchFolder root;
    ci::test::ModalDialogAnswers dialogs;
    std::vector<wxString> lines;
    // Optional hook, called for each progress line; empty unless a test sets it.
    std::function<void()> onLine;
};

TEST_F(TorviDownloadDlgTest, FilesArriveIdenticalInTheirStreams)
{
    struct Case
    {
        std::vector<std::size_t> sizes;
    };
    // 65543 is 65536 + 7, so reads of a power-of-two block size end with a partial block. The
    // second case puts an empty file in front of a tiny and a large one, so the queue has to move
    // on after a transfer without data.
    const Case cases[] = {{{65543}}, {{0, 1, 2000000}}};
    // Runs on across the cases: the first uses file1.bin, the second file2.bin to file4.bin. Names
    // never collide in the shared folder, and each content has its own seed.
    unsigned seed = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.sizes.size() << " files");
        std::vector<wxString> paths;
        std::vector<std::string> expected;
        for (std::size_t size : c.sizes)
        {
            const std::string name = "file" + std::to_string(seed) + ".bin";
            expected.push_back(randomBytes(size, seed++));
            addFile(name, expected.back());
            paths.push_back(name);
        }
        const ci::test::FtpTestServer server(root.path(), kUser, kPassword);
        lines.clear();
        auto dialog = makeDialog(&server);
        // Sized once and never grown, because `outs` keeps pointers to its elements.
        std::vector<std::ostringstream> streams(c.sizes.size());
        std::vector<std::ostream*> outs;
        for (std::ostringstream& stream : streams)
            outs.push_back(&stream);
        ASSERT_TRUE(dialog->startFTPDownloadFunc(paths, outs));
        EXPECT_EQ(run(*dialog), wxID_OK);
        for (std::size_t i = 0; i < streams.size(); ++i)
            EXPECT_TRUE(sameBytes(streams[i].str(), expected[i])) << paths[i];
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(dialog->getMessageLabel()->GetLabel(), lines.back());
        if (c.sizes[0] == 0)
        {
            // The empty file shows one line, with the figure 0.0.
            std::vector<wxString> emptyFileLines;
            for (const wxString& line : lines)
                if (line.StartsWith(paths[0] + " "))
                    emptyFileLines.push_back(line);
            // Comparing the whole vector checks the number of lines and the text together: a
            // repeated line for the empty file fails too.
            EXPECT_EQ(emptyFileLines, std::vector<wxString>{paths[0] + " 0.0MB " + kPleaseWait});
        }
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(TorviDownloadDlgTest, ProgressInPerCentWhenAnnouncedAndInMegabytesOtherwise)
{
    // The server announces "1953.1 kbytes" for 2,000,000 bytes: more bytes
    // arrive than announced. The second file's reply announces no size.
    addFile("sized.bin", randomBytes(2000000, 7));
    // 1024 * 1024 * 3 / 2 is 1,572,864 bytes, exactly 1.5 MB, which gives the last line a figure
    // that needs no rounding.
    addFile("plain.nosize", randomBytes(1024 * 1024 * 3 / 2, 8));
    const ci::test::FtpTestServer server(root.path(), kUser, kPassword, "multiline");
    auto dialog = makeDialog(&server);
    std::ostringstream sized;
    std::ostringstream plain;
    ASSERT_TRUE(dialog->startFTPDownloadFunc({"sized.bin", "plain.nosize"}, {&sized, &plain}));
    EXPECT_EQ(run(*dialog), wxID_OK);
    EXPECT_TRUE(sameBytes(sized.str(), randomBytes(2000000, 7)));
    EXPECT_TRUE(sameBytes(plain.str(), randomBytes(1024 * 1024 * 3 / 2, 8)));

    std::vector<double> percents;
    std::vector<double> megabytes;
    for (const wxString& line : lines)
    {
        double figure = 0;
        bool percent = false;
        if (figureOf(line, "sized.bin", figure, percent))
        {
            EXPECT_TRUE(percent) << line;
            percents.push_back(figure);
        }
        else if (figureOf(line, "plain.nosize", figure, percent))
        {
            EXPECT_FALSE(percent) << line;
            megabytes.push_back(figure);
        }
        else
            ADD_FAILURE() << "unexpected line " << line;
    }
    // Two figures at least, so that the comparison of neighbours below has something to compare.
    ASSERT_GE(percents.size(), 2u);
    // Strictly rising: two successive lines with the same figure fail as well as a falling one.
    for (std::size_t i = 1; i < percents.size(); ++i)
        EXPECT_LT(percents[i - 1], percents[i]) << "line " << i;
    // 1953.1 * 1024 is about 1,999,974, so some 26 bytes more arrive than announced, a little over
    // 0.001 per cent. The last figure must still be exactly 100.
    EXPECT_EQ(percents.back(), 100.0);
    ASSERT_FALSE(megabytes.empty());
    for (std::size_t i = 1; i < megabytes.size(); ++i)
        EXPECT_LT(megabytes[i - 1], megabytes[i]);
    EXPECT_EQ(lines.back(), wxString("plain.nosize 1.5MB ") + kPleaseWait);
    EXPECT_EQ(dialog->getMessageLabel()->GetLabel(), lines.back());
}

// Empty lists count as an accepted request: ShowModal ends with wxID_OK, unlike a dialog with
// nothing queued, which reports "not downloading" and returns wxID_CANCEL.
TEST_F(TorviDownloadDlgTest, EmptyListsCloseAtOnceWithOk)
{
    const ci::test::FtpTestServer server(root.path(), kUser, kPassword);
    auto dialog = makeDialog(&server);
    ASSERT_TRUE(dialog->startFTPDownloadFunc({}, {}));
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(run(*dialog), wxID_OK);
    // The limit lies below the five-second read time-out, so a dialog that waited one out would
    // fail here.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(lines.empty());
    // The download dialog is the sole entry, which shows that it really opened and that no message
    // box came with it.
    EXPECT_EQ(dialogs.classes(), std::vector<wxString>{"TorviKastelworksWidgets::TorviDownloadDlg"});
}

TEST_F(TorviDownloadDlgTest, RequestsOutOfOrderAreRefusedWithTheirMessage)
{
    addFile("a.bin", "a");
    const ci::test::FtpTestServer server(root.path(), kUser, kPassword);
    std::ostringstream out;
    struct Case
    {
        const char* name;
        std::function<void(TorviDownloadDlg&)> before;
        std::function<int(TorviDownloadDlg&)> request;
        int result;
        const char* message;
    };
    // Results are converted to int so that the bool requests and ShowModal's return code fit one
    // column of the table; 0 there means false.
    const auto connect = [&server](TorviDownloadDlg& dialog)
    { return int(dialog.connectFTP("127.0.0.1", kUser, kPassword, server.service())); };
    const auto queueOne = [&out](TorviDownloadDlg& dialog)
    { return int(dialog.startFTPDownload("a.bin", &out)); };
    // The lists differ in length on purpose. Used without a connection, the same request must
    // yield "not connected", which pins the order: the connection is checked before the sizes.
    const auto queueThreeWithTwoStreams = [&out](TorviDownloadDlg& dialog) {
        return int(dialog.startFTPDownloadFunc({"a.bin", "b.bin", "c.bin"}, {&out, &out}));
    };
    const auto show = [](TorviDownloadDlg& dialog) { return dialog.ShowModal(); };
    const auto nothing = [](TorviDownloadDlg&) {};
    const Case cases[] = {
        {"connect while connected", [&](TorviDownloadDlg& d) { connect(d); }, connect, 0,
         "Download: already connected"},
        {"queue before connecting", nothing, queueOne, 0, "Download: not connected"},
        {"queue a list before connecting", nothing, queueThreeWithTwoStreams, 0, "Download: not connected"},
        {"queue twice", [&](TorviDownloadDlg& d) { connect(d), queueOne(d); }, queueOne, 0,
         "Download: already downloading"},
        {"queue a list after one", [&](TorviDownloadDlg& d) { connect(d), queueOne(d); },
         [&out](TorviDownloadDlg& d) { return int(d.startFTPDownloadFunc({"a.bin"}, {&out})); }, 0,
         "Download: already downloading"},
        {"three paths and two streams", [&](TorviDownloadDlg& d) { connect(d); }, queueThreeWithTwoStreams, 0,
         "Download: paths and outputs streams must have the same size"},
        {"ShowModal with nothing queued", [&](TorviDownloadDlg& d) { connect(d); }, show, wxID_CANCEL,
         "Download: not downloading"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto dialog = makeDialog(nullptr);
        c.before(*dialog);
        // Counted after `before` has run, so the one additional box can be put down to the request
        // itself. The record in `dialogs` is shared by all rows.
        const std::size_t shownBefore = dialogs.titles().size();
        // The answer has to be in place before the request, because the message box is modal and
        // the call does not return until it closes.
        dialogs.answer(wxID_OK);
        EXPECT_EQ(c.request(*dialog), c.result);
        ASSERT_EQ(dialogs.titles().size(), shownBefore + 1);
        EXPECT_EQ(dialogs.messages().back(), c.message);
        EXPECT_EQ(dialogs.titles().back(), "Error");
        EXPECT_EQ(dialogs.classes().back(), "wxMessageDialog");
        EXPECT_FALSE(dialog->IsShown());
    }

    // A refused list leaves the queue as it was: nothing queued, and a
    // request that fits is taken afterwards.
    auto dialog = makeDialog(nullptr);
    connect(*dialog);
    dialogs.answer(wxID_OK);
    EXPECT_FALSE(queueThreeWithTwoStreams(*dialog));
    dialogs.answer(wxID_OK);
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(dialogs.messages().back(), "Download: not downloading");
    // Acceptance also shows that the refusals left the connection in place, as an unconnected
    // dialog would turn this down.
    EXPECT_TRUE(dialog->startFTPDownload("a.bin", &out));
}

TEST_F(TorviDownloadDlgTest, MissingFileIsNamedAndTheDialogWaitsForCancel)
{
    addFile("there.bin", randomBytes(5000, 9));
    const ci::test::FtpTestServer server(root.path(), kUser, kPassword);
    auto dialog = makeDialog(&server);
    std::ostringstream first;
    std::ostringstream second;
    ASSERT_TRUE(dialog->startFTPDownloadFunc({"there.bin", "missing/none.bin"}, {&first, &second}));
    wxTimer later;
    bool stillOpen = false;
    // Records whether the dialog is still modal before clicking Cancel. Had it closed by itself
    // after the error box, stillOpen would be false, although the return code could be the same.
    later.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   stillOpen = dialog->IsModal();
                   queueClick(cancelButton(*dialog));
               });
    // Registered in the order the windows open: first the download dialog, then the message box
    // that appears on top of it.
    dialogs.whileShown([](wxDialog&) {});
    dialogs.answer(
        [&](wxDialog&)
        {
            // Started while the box is being answered, so the dialog has 700 ms to close on its
            // own before the timer looks at it.
            later.StartOnce(700);
            return int(wxID_OK);
        });
    EXPECT_EQ(ci::test::runModal(*dialog, [] {}), wxID_CANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialogs.messages(),
              std::vector<wxString>{"Download: unable to find file to download: missing/none.bin"});
    // The file ahead of the missing one is delivered in full; a later failure does not touch it.
    EXPECT_TRUE(sameBytes(first.str(), randomBytes(5000, 9)));
    EXPECT_TRUE(second.str().empty());
}

TEST_F(TorviDownloadDlgTest, StalledServerEndsWithTheReadFailureAfterItsBox)
{
    addFile("slow.bin", randomBytes(100000, 10));
    const ci::test::FtpTestServer server(root.path(), kUser, kPassword, "stall");
    auto dialog = makeDialog(&server);
    std::ostringstream out;
    ASSERT_TRUE(dialog->startFTPDownload("slow.bin", &out));
    bool openWhileBoxShown = false;
    dialogs.whileShown([](wxDialog&) {});
    dialogs.answer(
        [&](wxDialog&)
        {
            // Whatever else is queued is handled while the box is up; the
            // dialog must still be running then.
            ci::test::processPendingEvents();
            openWhileBoxShown = dialog->IsModal();
            return int(wxID_OK);
        });
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(ci::test::runModal(*dialog, [] {}), wxID_CANCEL);
    // A lower bound: the failure must come from waiting out the read time-out, not from an early
    // error. Half a second is allowed for timer inaccuracy.
    EXPECT_GE(Clock::now() - start, kReadTimeout - std::chrono::milliseconds(500));
    EXPECT_TRUE(openWhileBoxShown);
    EXPECT_EQ(dialogs.messages(),
              std::vector<wxString>{
                  "Download: unable to download, please check your internet connection and retry."});
    // What arrived before the stall stays in the stream for the caller to discard.
    EXPECT_TRUE(sameBytes(out.str(), randomBytes(100000, 10).substr(0, 4096)));
    // 4096 bytes are about 0.004 MB, shown as 0.0MB. This line is the single one expected, as
    // nothing arrives after it.
    EXPECT_EQ(lines, std::vector<wxString>{wxString("slow.bin 0.0MB ") + kPleaseWait});
}

TEST_F(TorviDownloadDlgTest, CancelDuringATransferEndsWithinTheReadTimeOut)
{
    addFile("slow.bin", randomBytes(100000, 11));
    const ci::test::FtpTestServer server(root.path(), kUser, kPassword, "stall");
    auto dialog = makeDialog(&server);
    std::ostringstream out;
    ASSERT_TRUE(dialog->startFTPDownload("slow.bin", &out));
    Clock::time_point clicked;
    std::size_t linesAtCancel = 0;
    // The first progress line proves that the transfer is running, so Cancel is clicked from there
    // and not after a guessed delay.
    onLine = [&]
    {
        // The current line is already in `lines`, so linesAtCancel is at least 1 after the first
        // call; later lines leave the click and its time alone.
        if (linesAtCancel > 0)
            return;
        linesAtCancel = lines.size();
        clicked = Clock::now();
        queueClick(cancelButton(*dialog));
    };
    EXPECT_EQ(run(*dialog), wxID_CANCEL);
    const Clock::duration waited = Clock::now() - clicked;
    EXPECT_EQ(linesAtCancel, 1u);
    // The stalled read may have to run into its time-out before the dialog can end, so up to 5 + 2
    // = 7 seconds are accepted.
    EXPECT_LT(waited, kReadTimeout + std::chrono::seconds(2));
    // The worker has stopped: nothing more arrives, and no failure is reported.
    const std::string received = out.str();
    // The first pass handles events already queued when the dialog returned; the pause and second
    // pass catch what a thread still running would post later.
    ci::test::processPendingEvents();
    wxMilliSleep(300);
    ci::test::processPendingEvents();
    EXPECT_EQ(lines.size(), linesAtCancel);
    EXPECT_EQ(out.str(), received);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(TorviDownloadDlgTest, RefusedLoginShowsTheClientsTextWithoutThePassword)
{
    const ci::test::FtpTestServer server(root.path(), kUser, kPassword);
    auto dialog = makeDialog(nullptr);
    const wxString wrongPassword = "wrong-secret-4711";
    dialogs.answer(wxID_OK);
    EXPECT_FALSE(dialog->connectFTP("127.0.0.1", kUser, wrongPassword, server.service()));
    // Fatal on a wrong count, because the next lines index the first message.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Download: unable to connect to host: Password error");
    EXPECT_EQ(dialogs.messages()[0].Find(wrongPassword), wxNOT_FOUND);
    // Not connected: a queue request is refused.
    std::ostringstream out;
    dialogs.answer(wxID_OK);
    // No a.bin exists in this test; the request is refused for the lack of a connection before any
    // file matters.
    EXPECT_FALSE(dialog->startFTPDownload("a.bin", &out));
    EXPECT_EQ(dialogs.messages().back(), "Download: not connected");
}

} // namespace
} // namespace torvi_download_dlg_test
