#pragma once

// The one way the start-up (locale, climatic data, update check) tells the
// user something: a message box normally; standard error while the program
// runs a batch script given on the command line, where nobody may be there to
// close a box. Used on the GUI thread only.

#include <wx/string.h>

#include <functional>
#include <iosfwd>

namespace TorviKastelworksWidgets
{

class StartUpMessages
{
public:
    // `batchStream` receives the messages in batch mode; standard error by default.
    explicit StartUpMessages(std::ostream* batchStream = nullptr);

    void setBatchMode(bool batch) { m_batch = batch; }
    bool batchMode() const { return m_batch; }

    // Shows `message` with `caption` (the toolkit's "Message" when empty).
    void report(const wxString& message, const wxString& caption = wxString()) const;

    // A reporting function bound to this object, for services that take one.
    std::function<void(const std::wstring&)> reporter(const wxString& caption = wxString()) const;

private:
    std::ostream* m_batchStream;
    bool m_batch = false;
};

} // namespace TorviKastelworksWidgets
