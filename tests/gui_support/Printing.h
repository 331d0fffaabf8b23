#pragma once

// Printing into files in tests: PostScript through the toolkit's own printing, never the desktop's
// print service.

#include "ModalDialogAnswers.h"

#include <string>

namespace ci::test
{

// The print preview window that is open printed into the PostScript file `file` through its preview,
// without the print dialog, and closed; whether it printed. Where no preview with its control bar is
// open, a failure of the running test and false.
bool printShownPreview(const std::string& file);
// The answer to the PostScript print dialog: all pages, OK. Another dialog fails the running test and
// is cancelled.
ModalDialogAnswers::Answer printAllPages();

} // namespace ci::test
