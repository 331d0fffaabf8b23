#pragma once

#include <wx/dialog.h>
#include <wx/event.h>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class wxPanel;
class wxStaticText;
class wxTimer;

namespace boost
{
class thread;
}

namespace ci::protocol
{
class FTPSocket;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

// Queued on the dialog by its worker, id 0: a progress line (the event's
// string), the end of the modal loop (its integer: wxID_OK or wxID_CANCEL),
// and a message to show in a box (its string), after which the modal loop
// ends with the event's integer unless it is 0.
wxDECLARE_EVENT(DELAY_DOWNLOAD_DLL_MESSAGE, wxCommandEvent);
wxDECLARE_EVENT(DELAY_DOWNLOAD_DLL_END_MODAL, wxCommandEvent);
wxDECLARE_EVENT(DELAY_DOWNLOAD_DLL_REPORT, wxCommandEvent);

// A small modal dialog that downloads files from an FTP server into the
// caller's output streams on a worker thread, with a one-line progress text
// and Cancel. Use: construct, setGraphicLayout, connectFTP, queue the files,
// ShowModal, destroy; keep the streams alive until ShowModal returns. A result
// other than wxID_OK means the streams may hold part of a file: discard them.
// One dialog serves one download.
//
// The dialog only writes bytes into the streams: it never opens or runs what
// it downloads. A caller that installs a download must check it first
// against a digest published over a checked channel (as the updater check
// does) and keep a partial download out of the place it would be used from.
//
// The host, user name and password are the caller's: they are passed through
// to the FTP client, never kept, logged or shown.
//
// Threads: the worker touches no window. It reaches the dialog only through
// events queued on it and reads the shown flag, which the GUI thread clears
// when the modal loop ends; ShowModal joins the worker before it returns.
class TorviDownloadDlg : public wxDialog
{
public:
    TorviDownloadDlg(wxWindow* parent, int id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);
    ~TorviDownloadDlg() override;

    TorviDownloadDlg(const TorviDownloadDlg&) = delete;
    TorviDownloadDlg& operator=(const TorviDownloadDlg&) = delete;

    void setGraphicLayout(boost::shared_ptr<TorviGraphicLayout> layout);

    // Opens and logs in the control connection; `service` is the FTP service
    // or port number. On failure shows the client's error text.
    bool connectFTP(const wxString& host, const wxString& user, const wxString& password,
                    const wxString& service = "ftp");

    // Queues one remote path with its output stream (not owned, not null).
    bool startFTPDownload(const wxString& path, std::ostream* out);
    // Queues several paths, each with the stream at the same index.
    bool startFTPDownloadFunc(const std::vector<wxString>& paths, const std::vector<std::ostream*>& outs);

    // Downloads the queued files while the dialog is shown; wxID_OK when every
    // file arrived completely, wxID_CANCEL on Cancel or a failure. Without a
    // queue, says so and returns wxID_CANCEL without showing the dialog.
    int ShowModal() override;

    wxStaticText* getMessageLabel() const { return m_pMessageLabel; }

private:
    // One queued file, prepared on the GUI thread for the worker.
    struct QueuedFile
    {
        std::string remotePath;
        wxString fileName;
        wxString missingMessage;
        std::ostream* out = nullptr;
    };

    void OnUpdateMessage(wxCommandEvent& event);
    void OnEndModal(wxCommandEvent& event);
    void OnReport(wxCommandEvent& event);

    void downloadFunc();
    void downloadFiles();
    void post(wxEventType type, const wxString& text, int value);
    void stopWorker();

    wxPanel* m_pPanel = nullptr;
    wxStaticText* m_pMessageLabel = nullptr;
    // Keeps the modal loop waking up, so that queued progress shows promptly.
    boost::shared_ptr<wxTimer> m_pRefreshTimer;
    boost::shared_ptr<ci::protocol::FTPSocket> m_pControl;
    std::vector<wxString> m_remotePaths;
    std::vector<std::ostream*> m_outputStreams;
    // Written by the worker alone while it runs.
    int m_iRemoteSize = 0;
    bool m_bConnected = false;
    bool m_bDownloading = false;

    // Written on the GUI thread before the worker starts, then only read.
    std::vector<QueuedFile> m_queue;
    wxString m_pleaseWait;
    wxString m_readFailureMessage;
    // Set before the worker starts; cleared by the GUI thread when the modal
    // loop ends, read by the worker between chunks.
    std::atomic<bool> m_bShown{false};
    std::unique_ptr<boost::thread> m_pWorker;
};

} // namespace TorviKastelworksWidgets
