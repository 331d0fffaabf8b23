#pragma once

// The report as plain text, written from the rich-text document itself: the
// toolkit's text handler runs the cells of a table together and writes only
// ASCII, so "W/m²K" would come out as "W/m_K".

#include <ostream>

class wxRichTextBuffer;

namespace Veltrin
{

// Writes `buffer` as UTF-8 text, one line per paragraph: a table gives one
// line per row with its cells separated by tabs, a text box its own lines,
// a list paragraph starts with its bullet; pictures leave no text.
void writeReportText(wxRichTextBuffer& buffer, std::ostream& out);

} // namespace Veltrin
