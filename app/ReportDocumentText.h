#pragma once

// What the saved forms of a report share about the rich-text document.

#include <wx/string.h>

class wxRichTextParagraph;

namespace Veltrin
{

// The bullet or number a list paragraph starts with on the Report page
// ("•" for a plain bullet); empty for a paragraph outside a list.
wxString reportBulletText(wxRichTextParagraph& paragraph);

} // namespace Veltrin
