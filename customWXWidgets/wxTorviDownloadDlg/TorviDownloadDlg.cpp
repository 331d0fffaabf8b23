#include "wxTorviDownloadDlg/TorviDownloadDlg.h"

#include "wxTorviDownloadDlg/DownloadRules.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "protocol/FTP.h"

#include <boost/thread/thread.hpp>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <cstdint>
#include <ostream>

namespace TorviKastelworksWidgets
{

wxDEFINE_EVENT(DELAY_DOWNLOAD_DLL_MESSAGE, wxCommandEvent);
wxDEFINE_EVENT(DELAY_DOWNLOAD_DLL_END_MODAL, wxCommandEvent);
wxDEFINE_EVENT(DELAY_DOWNLOAD_DLL_REPORT, wxCommandEvent);

namespace download_dlg_detail
{

// The C library's narrow form; a text it cannot encode becomes empty.
std::string narrow(const wxString& text)
{
    const wxCharBuffer converted = text.mb_str(wxConvLibc);
    return converted.data() ? std::string(converted.data(), converted.length()) : std::string();
}

void showError(const wxString& text)
{
    wxMessageBox(text, wxGetTranslation("Error"), wxOK | wxCENTRE);
}

} // namespace download_dlg_detail

TorviDownloadDlg::TorviDownloadDlg(wxWindow* parent, int id, const wxString& title, const wxPoint& position,
                                   const wxSize& size, long style)
{
    wxDialog::Create(parent, id, title, position, size, style);
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    SetMinSize(wxSize(400, -1));

    auto* outerSizer = new wxBoxSizer(wxVERTICAL);
    m_pPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    m_pPanel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));

    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(0, 20, 1, wxEXPAND, 5);
    m_pMessageLabel = new wxStaticText(m_pPanel, wxID_ANY, wxGetTranslation("-"), wxDefaultPosition,
                                       wxDefaultSize, wxALIGN_CENTRE);
    m_pMessageLabel->Wrap(-1);
    panelSizer->Add(m_pMessageLabel, 0, wxEXPAND | wxLEFT | wxRIGHT, 20);
    panelSizer->Add(0, 20, 1, wxEXPAND, 5);
    panelSizer->Add(new wxButton(m_pPanel, wxID_CANCEL, wxGetTranslation("Cancel")), 0,
                    wxALL | wxALIGN_CENTER, 5);

    m_pPanel->SetSizer(panelSizer);
    m_pPanel->Layout();
    panelSizer->Fit(m_pPanel);
    outerSizer->Add(m_pPanel, 1, wxEXPAND, 5);
    SetSizer(outerSizer);
    Layout();
    outerSizer->Fit(this);
    SetSize(-1, -1, 400, -1, wxSIZE_USE_EXISTING);

    Bind(DELAY_DOWNLOAD_DLL_MESSAGE, &TorviDownloadDlg::OnUpdateMessage, this);
    Bind(DELAY_DOWNLOAD_DLL_END_MODAL, &TorviDownloadDlg::OnEndModal, this);
    Bind(DELAY_DOWNLOAD_DLL_REPORT, &TorviDownloadDlg::OnReport, this);
    m_pRefreshTimer = boost::shared_ptr<wxTimer>(new wxTimer(this, wxID_ANY));
    m_pRefreshTimer->Start(100);
}

TorviDownloadDlg::~TorviDownloadDlg()
{
    // ShowModal always joins; this covers a modal loop left by an exception.
    stopWorker();
    m_pRefreshTimer->Stop();
}

void TorviDownloadDlg::setGraphicLayout(boost::shared_ptr<TorviGraphicLayout> layout)
{
    if (!layout)
        return;
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initWindowChildren(this);
    layout->initControl(static_cast<wxWindow*>(m_pPanel));
    layout->initWindowChildren(m_pPanel);
}

bool TorviDownloadDlg::connectFTP(const wxString& host, const wxString& user, const wxString& password,
                                  const wxString& service)
{
    using download_dlg_detail::narrow;
    if (m_bConnected)
    {
        download_dlg_detail::showError(wxGetTranslation("Download: already connected"));
        return false;
    }
    std::string error;
    if (!ci::protocol::FTP::connect(narrow(host), narrow(user), narrow(password), m_pControl, &error,
                                    narrow(service)))
    {
        m_pControl.reset();
        // The client's error text never holds the login.
        download_dlg_detail::showError(wxGetTranslation("Download: unable to connect to host") + ": " +
                                       wxString(error.c_str(), wxConvLibc));
        return false;
    }
    m_bConnected = true;
    return true;
}

bool TorviDownloadDlg::startFTPDownload(const wxString& path, std::ostream* out)
{
    if (const char* refusal = downloadQueueRefusal(m_bConnected, m_bDownloading, 1, 1))
    {
        download_dlg_detail::showError(wxGetTranslation(refusal));
        return false;
    }
    m_remotePaths.assign(1, path);
    m_outputStreams.assign(1, out);
    m_bDownloading = true;
    return true;
}

bool TorviDownloadDlg::startFTPDownloadFunc(const std::vector<wxString>& paths,
                                            const std::vector<std::ostream*>& outs)
{
    if (const char* refusal = downloadQueueRefusal(m_bConnected, m_bDownloading, paths.size(), outs.size()))
    {
        download_dlg_detail::showError(wxGetTranslation(refusal));
        return false;
    }
    m_remotePaths = paths;
    m_outputStreams = outs;
    m_bDownloading = true;
    return true;
}

int TorviDownloadDlg::ShowModal()
{
    if (!m_bDownloading)
    {
        download_dlg_detail::showError(wxGetTranslation("Download: not downloading"));
        return wxID_CANCEL;
    }
    // Everything the worker reads is made here, translations included, so
    // that it calls nothing of the toolkit but QueueEvent.
    m_queue.clear();
    for (std::size_t i = 0; i < m_remotePaths.size(); ++i)
    {
        QueuedFile file;
        file.remotePath = download_dlg_detail::narrow(m_remotePaths[i]);
        file.fileName = wxFileName(m_remotePaths[i]).GetFullName();
        file.missingMessage =
            wxGetTranslation("Download: unable to find file to download") + ": " + m_remotePaths[i];
        file.out = m_outputStreams[i];
        m_queue.push_back(file);
    }
    m_pleaseWait = wxGetTranslation("downloaded. Please wait...");
    m_readFailureMessage =
        wxGetTranslation("Download: unable to download, please check your internet connection and retry.");

    stopWorker();
    m_bShown = true;
    try
    {
        m_pWorker = std::make_unique<boost::thread>(&TorviDownloadDlg::downloadFunc, this);
    }
    catch (...)
    {
        m_bShown = false;
        throw;
    }

    struct JoinOnExit
    {
        TorviDownloadDlg& dialog;
        ~JoinOnExit() { dialog.stopWorker(); }
    } joinOnExit{*this};
    const int result = wxDialog::ShowModal();
    stopWorker();
    // What the worker queued after the loop ended (a line read as Cancel was
    // pressed) belongs to a download that is over.
    DeletePendingEvents();
    return result;
}

void TorviDownloadDlg::stopWorker()
{
    m_bShown = false;
    if (m_pWorker)
    {
        if (m_pWorker->joinable())
            m_pWorker->join();
        m_pWorker.reset();
    }
}

void TorviDownloadDlg::OnUpdateMessage(wxCommandEvent& event)
{
    if (!m_bShown)
        return;
    m_pMessageLabel->SetLabel(event.GetString());
    Layout();
}

void TorviDownloadDlg::OnEndModal(wxCommandEvent& event)
{
    if (m_bShown && IsModal())
        EndModal(event.GetInt());
}

void TorviDownloadDlg::OnReport(wxCommandEvent& event)
{
    if (!m_bShown)
        return;
    download_dlg_detail::showError(event.GetString());
    // Cancel cannot be pressed while the box is up, so the loop still runs.
    if (event.GetInt() != 0 && m_bShown && IsModal())
        EndModal(event.GetInt());
}

void TorviDownloadDlg::post(wxEventType type, const wxString& text, int value)
{
    auto* event = new wxCommandEvent(type, 0);
    event->SetString(text);
    event->SetInt(value);
    QueueEvent(event);
}

void TorviDownloadDlg::downloadFunc()
{
    try
    {
        downloadFiles();
    }
    catch (...)
    {
        // A stream that throws on write, or no memory for an event.
        if (m_bShown)
            post(DELAY_DOWNLOAD_DLL_REPORT, m_readFailureMessage, wxID_CANCEL);
    }
}

void TorviDownloadDlg::downloadFiles()
{
    using ci::protocol::FTP;
    for (const QueuedFile& file : m_queue)
    {
        boost::shared_ptr<ci::protocol::FTPSocket> data;
        // A reply without a size must not be measured against the previous file's.
        m_iRemoteSize = 0;
        if (!FTP::startDownload(file.remotePath, m_pControl, data, m_iRemoteSize))
        {
            // The dialog stays open after the message, until Cancel.
            if (m_bShown)
                post(DELAY_DOWNLOAD_DLL_REPORT, file.missingMessage, 0);
            return;
        }
        std::uint64_t received = 0;
        std::int64_t shown = -1;
        for (;;)
        {
            unsigned long bytes = 0;
            const bool read = FTP::download(data, *file.out, bytes);
            if (!m_bShown)
                return;
            if (!read)
            {
                post(DELAY_DOWNLOAD_DLL_REPORT, m_readFailureMessage, wxID_CANCEL);
                return;
            }
            received += bytes;
            const std::int64_t value = downloadProgressValue(received, m_iRemoteSize);
            if (value != shown)
            {
                post(DELAY_DOWNLOAD_DLL_MESSAGE,
                     downloadProgressText(file.fileName, value, m_iRemoteSize >= 1, m_pleaseWait), 0);
                shown = value;
            }
            if (bytes == 0)
                break;
        }
        // Reads the transfer's completion reply, so that the next request
        // meets a control connection in step.
        FTP::endDownload(m_pControl, data);
    }
    post(DELAY_DOWNLOAD_DLL_END_MODAL, wxString(), wxID_OK);
}

} // namespace TorviKastelworksWidgets
