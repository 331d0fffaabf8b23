/*
 * Turns script text into and out of files and finds script places in traceback rows. The four
 * functions share no state beyond constants set up on first use and can be called in any order.
 * Input that cannot be used comes back as an empty optional or false, and file trouble raises no
 * log message. Reading and writing mirror each other: bytes are decoded from UTF-8 on the way in
 * and encoded on the way out, with line ends left alone in the bytes read.
 */
#include "ScriptText.h"

#include <boost/regex.hpp>

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

namespace ScriptEditor
{

std::optional<TracebackLocation> parseTracebackRow(const std::string& row)
{
    // Groups: 2 the script name, 4 the line number.
    static const boost::regex format_expr("(.+File \")(.+)(\", line )(\\d+)(.*)");
    boost::smatch match;
    if (!boost::regex_match(row, match, format_expr))
        return std::nullopt;
    const std::string digits = match[4].str();
    // strtol sets errno only on failure, so an ERANGE left by an earlier call would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    // Both range checks are needed because the width of long varies. 3000000000 gives ERANGE where
    // long has 32 bits, but fits a 64-bit long and is then caught by the int limit.
    if (errno == ERANGE || *end != '\0' || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return TracebackLocation{match[2].str(), static_cast<int>(value)};
}

wxString replaceAllOccurrences(const wxString& text, const wxString& search, const wxString& replacement)
{
    // An empty search would be found at `from` each time without moving it, and the loop would
    // never end.
    if (search.empty())
        return text;
    wxString result;
    result.reserve(text.length());
    size_t from = 0;
    for (size_t at = text.find(search); at != wxString::npos; at = text.find(search, from))
    {
        result.append(text, from, at - from);
        result.append(replacement);
        // The search goes on in the source text, behind the match, so inserted text is never
        // searched. With "aa" replaced by "b", "aaa" becomes "ba".
        from = at + search.length();
    }
    result.append(text, from, wxString::npos);
    return result;
}

std::optional<wxString> readScriptFile(const wxString& path)
{
    wxLogNull quiet; // failures are the caller's to handle, not a log dialog
    wxFFile file;
    if (!file.Open(path, "rb"))
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;)
    {
        const size_t n = file.Read(buffer, sizeof buffer);
        bytes.append(buffer, n);
        // A short read means the end or an error, which the check after the loop tells apart. A
        // file of exactly 65536 bytes takes a second read that returns 0.
        if (n < sizeof buffer)
            break;
    }
    if (file.Error())
        return std::nullopt;
    static const std::string byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.compare(0, byteOrderMark.size(), byteOrderMark) == 0)
        bytes.erase(0, byteOrderMark.size());
    // An empty file, or one holding only the mark, passes the next check and gives empty text, not
    // a failure.
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for bytes that are not UTF-8.
    if (text.empty() && !bytes.empty())
        return std::nullopt;
    return text;
}

bool writeScriptFile(const wxString& path, const wxString& text)
{
    namespace fs = std::filesystem;
    const fs::path target(path.fn_str().data());
    const wxScopedCharBuffer utf8 = text.utf8_str();

    wxLogNull quiet;
    wxFile file;
    wxString temporary;
    for (int attempt = 0; attempt < 100 && !file.IsOpened(); ++attempt)
    {
        // For `a.py` and process 42 the names tried are `a.py.42-0.tmp`, `a.py.42-1.tmp` and so
        // on. Staying in the target's folder lets the final rename work within one file system.
        temporary = wxString::Format("%s.%lu-%d.tmp", path, wxGetProcessId(), attempt);
        if (!wxFileExists(temporary))
            file.Create(temporary, false, wxS_DEFAULT);
    }
    if (!file.IsOpened())
        return false;
    const fs::path temporaryPath(temporary.fn_str().data());
    // The order matters: each step runs only if the one before succeeded, and the file is closed
    // before it is renamed.
    const bool written =
        file.Write(utf8.data(), utf8.length()) == utf8.length() && file.Flush() && file.Close();
    std::error_code error;
    if (written)
    {
        // The new file keeps the access rights of the one it replaces.
        const fs::file_status existing = fs::status(target, error);
        if (!error && fs::is_regular_file(existing))
            fs::permissions(temporaryPath, existing.permissions(), error);
        // A missing target or refused access rights do not stop the save; from here only the
        // rename decides.
        error.clear();
        fs::rename(temporaryPath, target, error);
        if (!error)
            return true;
    }
    // After a failed write or flush the file is still open, and some platforms refuse to remove an
    // open file.
    file.Close();
    fs::remove(temporaryPath, error);
    return false;
}

} // namespace ScriptEditor
