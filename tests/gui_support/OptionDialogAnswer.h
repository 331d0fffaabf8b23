#pragma once

// The scripted answer to a report tag's option dialog (the parameter dialog
// of the widget library): for the tests that link that library.

#include "ModalDialogAnswers.h"

#include "parameter/ParameterMap.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <gtest/gtest.h>

namespace ci::test
{

// Sets the option dialog's values as a user's edits would (`changes` over
// the values it shows), then confirms; fails the test and cancels a dialog
// of another kind.
inline ModalDialogAnswers::Answer acceptOptions(ci::ParameterMap changes = {})
{
    return [changes](wxDialog& dialog)
    {
        auto* options = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg*>(&dialog);
        if (!options)
        {
            ADD_FAILURE() << "not the option dialog";
            return int(wxID_CANCEL);
        }
        ci::ParameterMap values = options->getParameters();
        for (const auto& [key, value] : changes)
            values[key] = value;
        options->setParameters(values);
        return int(wxID_OK);
    };
}

} // namespace ci::test
