/*
 * Plain functions that hold no state and settle paths, open requests, the recent-files text and
 * the scheme index for the application classes. The two recent-files functions are a pair: one
 * lets the list save itself into a configuration in memory, the other checks each line of such
 * text before the toolkit's parser sees it.
 */
#include "ApplicationRules.h"

#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/tokenzr.h>

namespace TorviKastelworksWidgets
{

wxString absoluteCommandLinePath(const wxString& path, const wxString& startFolder)
{
    if (path.empty())
        return path;
    wxFileName name(path);
    if (name.IsAbsolute())
        return path;
    name.MakeAbsolute(startFolder);
    return name.GetFullPath();
}

OpenRequest openRequestAction(const wxString& pendingStartUpFile, bool mainFrameExists)
{
    // Tested first, so a pending file wins even when the main window exists.
    if (!pendingStartUpFile.empty())
        return OpenRequest::ignore;
    return mainFrameExists ? OpenRequest::loadNow : OpenRequest::keepPending;
}

wxString singleRequestedFile(const wxArrayString& files)
{
    return files.size() == 1 ? files[0] : wxString();
}

std::string fileHistoryText(const wxFileHistory& history)
{
    // No local or global file behind the configuration: it only formats.
    wxFileConfig config(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
    // Save is not declared const in the toolkit, so a const list needs the cast.
    const_cast<wxFileHistory&>(history).Save(config);
    wxString text;
    wxStringOutputStream out(&text);
    config.Save(out);
    return std::string(text.utf8_str().data());
}

namespace
{

// "file<N>=..." with N from 1 to 99, the only lines the list writes.
bool isHistoryLine(const wxString& line)
{
    wxString rest;
    if (!line.StartsWith(wxT("file"), &rest))
        return false;
    // Counting stops at three, enough to refuse "file100=". "file07=" fails on its leading zero,
    // while "file12 = x" passes because blanks before the sign are trimmed.
    size_t digits = 0;
    while (digits < rest.size() && digits < 3 && wxIsdigit(rest[digits]))
        ++digits;
    if (digits == 0 || digits > 2 || rest[0] == '0')
        return false;
    return rest.Mid(digits).Trim(false).StartsWith(wxT("="));
}

} // namespace

bool loadFileHistoryText(const std::string& text, wxFileHistory& history)
{
    // Emptied before any check, so each return of false leaves an empty list. Removing entry 0
    // moves the others down.
    while (history.GetCount() > 0)
        history.RemoveFileFromHistory(0);
    const wxString decoded = wxString::FromUTF8(text.data(), text.size());
    if (decoded.empty() && !text.empty())
        return false; // not UTF-8
    wxStringTokenizer lines(decoded, wxT("\r\n"), wxTOKEN_STRTOK);
    while (lines.HasMoreTokens())
    {
        const wxString line = lines.GetNextToken().Trim().Trim(false);
        // The whole text is checked before Load, so one bad line rejects it all instead of leaving
        // half a list.
        if (!line.empty() && !isHistoryLine(line))
            return false;
    }
    // The configuration parser logs what it skips; nothing is left to skip.
    const wxLogNull quiet;
    wxStringInputStream in(decoded);
    wxFileConfig config(in);
    history.Load(config);
    return true;
}

} // namespace TorviKastelworksWidgets

namespace Veltrin
{

int colourSchemeIndex(const std::string& value, bool futureVersion)
{
    if (value == "light")
        return 1;
    if (value == "grey" && futureVersion)
        return 2;
    return 0;
}

} // namespace Veltrin
