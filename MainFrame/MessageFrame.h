#pragma once

#include "MessageFrameBase.h"

namespace Veltrin
{

// A small modeless window that shows a message while something long runs.
// Its owner creates it once, shows and hides it around the work and changes
// the message with setMessage; the close box only hides it.
class MessageFrame : public MessageFrameBase
{
public:
    // `flags`: wxOK and wxCANCEL add those buttons (stock labels, ids wxID_OK
    // and wxID_CANCEL, for the owner to bind); without either the button row
    // is hidden. Not shown until the owner shows it.
    MessageFrame(wxWindow* parent, const wxString& message, const wxString& caption, int flags);

    // Replaces the message and fits the window to it, so it is never cut.
    void setMessage(const wxString& message);

protected:
    // Hides the window; only a close that cannot be refused (the program
    // ending) lets it be destroyed.
    void OnClose(wxCloseEvent& event) override;

private:
    void addButtons(int flags);
    void theme();
};

} // namespace Veltrin
