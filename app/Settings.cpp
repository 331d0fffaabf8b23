#include "Settings.h"

#include "ReplacingFile.h"

#include "ErrorReport.h"
#include "ProcessLog.h"
#include "StringUtils.h"
#include "any_serialization/AnySerialization.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include <wx/string.h>

#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

namespace Veltrin
{

namespace
{

// The wide path in the platform's narrow file-name encoding; empty when it
// cannot be encoded.
std::string narrowPath(const std::wstring& path)
{
    const wxCharBuffer native = wxString(path).fn_str();
    return native.data() ? std::string(native.data()) : std::string();
}

// Text read back through the value serializer arrives as UTF-8; the settings
// hold it in the wide type of its descriptor. Text that does not convert
// back exactly (not UTF-8, or with a NUL) stays as it was read.
bool wideTwin(const std::string& narrow, std::wstring& wide)
{
    ci::UTF8ToWString(narrow, wide);
    std::string back;
    ci::stdString_to_UTF8(wide, back);
    return back == narrow;
}

void restoreWideText(boost::any& value, const std::string& type)
{
    if (type == "file" || type == "string")
    {
        std::wstring wide;
        if (const auto* narrow = boost::any_cast<std::string>(&value); narrow && wideTwin(*narrow, wide))
            value = std::move(wide);
    }
    else if (type == "string_list")
    {
        const auto* narrow = boost::any_cast<std::vector<std::string>>(&value);
        if (!narrow)
            return;
        std::vector<std::wstring> wide(narrow->size());
        for (std::size_t i = 0; i < narrow->size(); ++i)
            if (!wideTwin((*narrow)[i], wide[i]))
                return;
        value = std::move(wide);
    }
}

void restoreWideTexts(ci::ParameterMap& map, const std::vector<ci::ParameterMap>& table)
{
    for (const ci::ParameterMap& groupDescriptor : table)
    {
        ci::ParameterMap* group = ci::pparam(ci::descriptorText(groupDescriptor, "bind").c_str(), map);
        if (!group)
            continue;
        const ci::ParameterMapVector settings = ci::getParameterSubDefinitions(groupDescriptor);
        for (int i = 0; i < settings.size(); ++i)
        {
            const auto value = group->find(ci::descriptorText(settings[i], "bind"));
            if (value != group->end())
                restoreWideText(value->second, ci::descriptorText(settings[i], "type"));
        }
    }
}

// Earlier releases kept the colour-gradient step in "gui"; it belongs to
// "simulation". Any number stored there moves, as a float.
void migrateGradientStep(ci::ParameterMap& map)
{
    static const char* const key = "simulation_alpha_step_t";
    ci::ParameterMap* gui = ci::pparam("gui", map);
    ci::ParameterMap* simulation = ci::pparam("simulation", map);
    float step = 0.0f;
    if (!gui || !simulation || !ci::get_param(key, *gui, step))
        return;
    ci::set_param(key, *simulation, step);
    gui->erase(key);
}

// Why a settings file was refused. Log lines of the settings quote nothing
// from the file or the settings (not even the path, which may come from a
// setting): the callers know the path.
const char* loadFailureReason(const std::exception* error)
{
    if (!error)
        return "it could not be read";
    if (dynamic_cast<const std::bad_alloc*>(error))
        return "it needs more memory than is available";
    if (std::strcmp(error->what(), "Obsolete software") == 0)
        return "it was written by a newer version of the program";
    return "it is damaged or is not a settings file";
}

} // namespace

Settings::Settings()
{
    {
        const std::lock_guard<std::mutex> lock(tableMutex());
        ci::makeDefault(m_parameters, tableLocked(), false, true);
    }
    setDefaultLanguage();
}

template <class Archive> void SettingsRecord::serialize(Archive& ar, const unsigned int version)
{
    if constexpr (Archive::is_loading::value)
    {
        if (version == 0)
        {
            std::wstring first;
            std::wstring second;
            ar& boost::serialization::make_nvp("first", first);
            ar& boost::serialization::make_nvp("second", second);
            ci::stdString_to_UTF8(first, m_first);
            ci::stdString_to_UTF8(second, m_second);
            return;
        }
    }
    ar& boost::serialization::make_nvp("first", m_first);
    ar& boost::serialization::make_nvp("second", m_second);
}

template <class Archive> void Settings::serialize(Archive& ar, const unsigned int version)
{
    if (version >= 2)
        throw std::runtime_error("Obsolete software");
    ar& boost::serialization::make_nvp("parameters", m_parameters);
    ar& boost::serialization::make_nvp("record", m_record);
    if constexpr (Archive::is_loading::value)
        completeFromTable();
}

template void SettingsRecord::serialize(boost::archive::binary_oarchive&, unsigned int);
template void SettingsRecord::serialize(boost::archive::binary_iarchive&, unsigned int);
template void SettingsRecord::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);
template void Settings::serialize(boost::archive::binary_oarchive&, unsigned int);
template void Settings::serialize(boost::archive::binary_iarchive&, unsigned int);
template void Settings::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

void Settings::completeFromTable()
{
    const std::lock_guard<std::mutex> lock(tableMutex());
    const std::vector<ci::ParameterMap>& table = tableLocked();
    ci::makeDefault(m_parameters, table, true, true);
    restoreWideTexts(m_parameters, table);
}

int Settings::save(const std::wstring& path) const
{
    const std::string file = narrowPath(path);
    ReplacingFile target(file);
    if (!target.open())
    {
        errorLog() << "The settings file cannot be created; the settings were not saved.\n";
        return ci::errorReport(0);
    }

    try
    {
        Settings stored(*this);
        stored.digestSecrets();
        std::ostringstream bytes(std::ios::out | std::ios::binary);
        {
            boost::archive::binary_oarchive ar(bytes, 0);
            const Settings& body = stored;
            ar << boost::serialization::make_nvp("settings", body);
        }
        if (target.write(bytes.str()) && target.commit())
            return 1;
    }
    catch (...)
    {
    }
    errorLog() << "The settings file could not be written; the previous file was kept.\n";
    return ci::errorReport(176);
}

int Settings::load(const std::wstring& path)
{
    const std::string file = narrowPath(path);
    std::ifstream in;
    if (!file.empty())
        in.open(file, std::ios::in | std::ios::binary);
    if (!in.is_open())
        return ci::errorReport(4096);

    try
    {
        // Read into a copy: the settings change only when the whole file was read.
        Settings loaded(*this);
        {
            ci::serialization::CheckedBinaryIArchive ar(in, 0);
            ar >> boost::serialization::make_nvp("settings", loaded);
        }
        migrateGradientStep(loaded.m_parameters);
        *this = std::move(loaded);
        return 1;
    }
    catch (const std::exception& error)
    {
        errorLog() << "The settings file was not loaded: " << loadFailureReason(&error)
                   << ". The settings were left as they were.\n";
    }
    catch (...)
    {
        errorLog() << "The settings file was not loaded: " << loadFailureReason(nullptr)
                   << ". The settings were left as they were.\n";
    }
    return ci::errorReport(176);
}

Settings Settings::projectCopy() const
{
    Settings copy(*this);
    for (const SecretSetting& secret : secretSettings())
        if (ci::ParameterMap* group = ci::pparam(secret.group, copy.m_parameters))
            if (group->count(secret.bind))
                ci::set_param(secret.bind, *group, std::wstring());
    return copy;
}

void Settings::digestSecrets()
{
    for (const SecretSetting& secret : secretSettings())
    {
        ci::ParameterMap* group = ci::pparam(secret.group, m_parameters);
        if (!group || !group->count(secret.bind))
            continue;
        std::wstring code;
        // A value that is not text cannot be digested: it is not kept either.
        if (!ci::get_param(secret.bind, *group, code))
            code.clear();
        ci::set_param(secret.bind, *group, secretDigest(code));
    }
}

} // namespace Veltrin
