#pragma once

#include "ModalDialogAnswers.h"

#include <wx/string.h>

#include <functional>

namespace ci::test
{

// The answer of ModalDialogAnswers::chooseFile: the file dialog confirmed with `path` as the chosen
// file (the only one, in a dialog that takes several); `beforeConfirming` (optional) runs once the
// dialog has taken the path, as when the chosen folder goes away before the file is written.
ModalDialogAnswers::Answer fileChoice(const wxString& path, std::function<void()> beforeConfirming = {});

} // namespace ci::test
