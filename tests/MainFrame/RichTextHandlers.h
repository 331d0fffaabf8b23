#pragma once

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>

namespace Veltrin::test
{

// The application object installs the HTML and XML report handlers at start;
// windows tested without it install them here (once per process).
inline void installRichTextHandlers()
{
    if (!wxRichTextBuffer::FindHandler(wxT("HTML")))
        wxRichTextBuffer::AddHandler(new wxRichTextHTMLHandler(wxT("HTML"), wxT("html"), wxRICHTEXT_TYPE_HTML));
    if (!wxRichTextBuffer::FindHandler(wxT("XML")))
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML));
}

} // namespace Veltrin::test
