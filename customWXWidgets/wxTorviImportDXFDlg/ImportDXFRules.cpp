/*
 * Turns the raw text of the scale and weld size fields into usable numbers. The same
 * positiveNumber test decides what an import uses and what importFieldProblem reports, so text
 * that passes as a number in one place passes in the other.
 */
#include "wxTorviImportDXFDlg/ImportDXFRules.h"

#include "wxTorviFieldNotice/FieldNumberText.h"

#include "units_manager/UnitsManager.h"

#include <cmath>

namespace TorviKastelworksWidgets
{

std::optional<double> positiveNumber(const wxString& text)
{
    const std::optional<double> value = parseWholeFieldNumber(text);
    if (!value || *value <= 0.0)
        return std::nullopt;
    return value;
}

double importScale(const wxString& text)
{
    return positiveNumber(text).value_or(kDefaultImportScale);
}

double importWeldSize(const wxString& text, const ci::UnitsManager* units)
{
    const std::optional<double> typed = positiveNumber(text);
    if (!typed)
        return kDefaultWeldSize;
    // Without a units manager the typed number is taken as metres: "2" then means 2 m.
    const double metres = units ? units->getInverse(*typed, L"mm") : *typed;
    return std::isfinite(metres) && metres > 0.0 ? metres : kDefaultWeldSize;
}

namespace
{

bool isBlank(const wxString& text)
{
    // Trim changes the string it is called on, hence the copy.
    return wxString(text).Trim(true).Trim(false).empty();
}

} // namespace

const char* importFieldProblem(const wxString& scale, const wxString& weld)
{
    if (!isBlank(scale) && !positiveNumber(scale))
        return "The scale must be a positive number.";
    if (!isBlank(weld) && !positiveNumber(weld))
        return "The weld size must be a positive number.";
    return nullptr;
}

} // namespace TorviKastelworksWidgets
