#pragma once

#include <wx/string.h>

#include <vector>

namespace ci::test
{

// A message catalogue for one test: while the object lives, each of the given
// English keys translates to its marked form, through the toolkit's
// translations (wxGetTranslation) and through ci::Translation, as after the
// application's locale start-up. A test thereby tells a translated text from
// an untranslated key. The destructor removes the catalogue and the
// ci::Translation translators again. The toolkit must have no translations
// installed before (a test executable that sets a locale cannot use it).
class MarkingCatalogue
{
public:
    explicit MarkingCatalogue(const std::vector<wxString>& englishKeys);
    ~MarkingCatalogue();
    MarkingCatalogue(const MarkingCatalogue&) = delete;
    MarkingCatalogue& operator=(const MarkingCatalogue&) = delete;

    // The form a key translates to: the key between guillemets, «Key».
    static wxString marked(const wxString& english);

private:
    bool m_installed = false;
};

} // namespace ci::test
