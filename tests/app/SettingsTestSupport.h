#pragma once

// Helpers of the settings tests: a stand-in for the system language, exact
// comparison of setting values, and archive bytes of settings bodies.

#include "Settings.h"
#include "SystemLanguage.h"

#include "math/vec4.h"
#include "parameter/ParameterMap.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

namespace Veltrin::test
{

// Answers the system-language query with a fixed language while it lives and
// rebuilds the descriptor table on both ends, so that the table follows it.
class ScopedSystemLanguage
{
public:
    explicit ScopedSystemLanguage(int language);
    ~ScopedSystemLanguage();
    ScopedSystemLanguage(const ScopedSystemLanguage&) = delete;
    ScopedSystemLanguage& operator=(const ScopedSystemLanguage&) = delete;

private:
    SystemLanguageQuery m_previous;
};

// Same type and same value, for the value types that settings hold (nested
// maps compared entry by entry).
bool sameValue(const boost::any& a, const boost::any& b);
bool sameMap(const ci::ParameterMap& a, const ci::ParameterMap& b);

// The group map of a settings object (throws when missing).
const ci::ParameterMap& group(const Settings& settings, const char* bind);
ci::ParameterMap& group(Settings& settings, const char* bind);

// True when every group and setting of the descriptor table is present with a
// value of the type its descriptor names.
bool isComplete(const Settings& settings);

// The bytes of a settings body written by the settings' own writer (Boost
// header first), and the settings read back from bytes through the checked
// archive.
std::string settingsBytes(const Settings& settings);
Settings settingsFromBytes(const std::string& bytes);

// The bytes of a Boost binary archive holding nothing (its header alone).
std::string archiveHeaderBytes();

} // namespace Veltrin::test
