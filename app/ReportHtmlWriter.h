#pragma once

// The report's HTML page, written from the rich-text document itself: the
// toolkit's HTML handler leaves tables out and writes pictures without their
// size, so a saved report would lose what the Report page shows.

#include <ostream>

class wxRichTextBuffer;
class wxString;

namespace Veltrin
{

// Writes `buffer` as one UTF-8 HTML page: paragraphs with their formatting as
// CSS, text runs with their fonts and colours, web and mail links, tables
// with their cells, borders and colours, text boxes, and pictures inline as
// data URIs with their width and height in the document. `title` is the
// page's title. The page is well-formed XML as well (empty elements closed),
// so that XML tools read it.
void writeReportHtml(wxRichTextBuffer& buffer, const wxString& title, std::ostream& out);

} // namespace Veltrin
