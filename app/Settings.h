#pragma once

// The application's preferences: one nested parameter map, first keyed by the
// bind of a settings group ("gui", "snap", "updates", ...), then by the bind of
// one setting inside the group. The static descriptor table gives every setting
// its type, limits and default; the object always holds every setting of the
// table (and keeps entries the table does not define).
//
// The archive body ("parameters", then the carried record) is stored in the
// per-user "settings.bin" and, as "application_settings", inside every project
// file, where the project's next members follow it directly: its layout is an
// interface with every file ever saved.

#include "SettingsRecord.h"

#include "parameter/ParameterMap.h"

#include <boost/serialization/version.hpp>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ci
{
struct DeviceInfoOGL;
}

namespace Veltrin
{

class Settings
{
public:
    // One row of the anti-aliasing table.
    struct FSAASample
    {
        std::wstring caption; // translated when the table is filled
        std::string value;    // the choice key stored in "gui"/"fsaa"
        int samples = 0;
    };

    // A setting that holds a credential, by group and setting bind.
    struct SecretSetting
    {
        const char* group;
        const char* bind;
    };

    // A complete default object: every setting of the table at its default,
    // the language following the system's (Italian systems start in "it_IT").
    Settings();
    Settings(const Settings&) = default;
    Settings(Settings&&) = default;
    Settings& operator=(const Settings&) = default;
    Settings& operator=(Settings&&) = default;
    virtual ~Settings() = default;

    // Writes the settings file: a temporary file in the same folder, renamed
    // over `path` once it is completely written. Secrets are stored as their
    // digests; the file is readable by its owner only. Returns 1 on success, 0
    // when the file cannot be created, 176 for any other failure (the previous
    // file then stays as it was).
    virtual int save(const std::wstring& path) const;

    // Reads the settings file. The whole file is read and completed before it
    // replaces the settings: 1 on success; 4096 when the file cannot be opened,
    // 176 for a damaged file or one of a newer program; on failure the
    // settings stay exactly as they were.
    virtual int load(const std::wstring& path);

    // The archive body; reading completes the map with the table's defaults.
    // A stored class version above 1 throws "Obsolete software". Instantiated
    // for Boost's binary archives and the checked input archive.
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    // The copy a project stores: every secret blanked.
    Settings projectCopy() const;

    // The descriptor table, built on first use (thread-safe).
    static std::vector<ci::ParameterMap>& getParameterDescriptors();
    // Empties and rebuilds the table, so that its captions follow the
    // interface language now in force. GUI thread, before any task runs.
    static std::vector<ci::ParameterMap>& initDescriptors();
    // The descriptor of the group "backup" (built anew on every call).
    static ci::ParameterMap getBackupDescriptor();

    // Sets "localization"/"language" to "it_IT" on an Italian system.
    void setDefaultLanguage();

    // Anti-aliasing: the table of sample counts, the choices the device
    // supports (written into the table's "gui"/"fsaa" descriptor), the check of
    // the stored choice against them and the sample count of the stored choice.
    static void initFSAASamples();
    static const std::vector<FSAASample>& fsaaSamples();
    static void updateFSAA(const ci::DeviceInfoOGL* device);
    void checkFSAAParameter();
    int getFSAASamples() const;

    // The stored language code ("en_US" when missing), and the language of
    // language-specific resources ("fr_FR" and "es_ES" give "en_US").
    static void getCurrentLocaleLanguage(const ci::ParameterMap& localization, std::string& language);
    void getCurrentLocaleLanguage(std::string& language) const;
    static void getCurrentLanguage(const ci::ParameterMap& localization, std::string& language);
    void getCurrentLanguage(std::string& language) const;

    // "template"/"file_name" into `fileName` (unchanged when missing); true
    // when it is then not empty.
    bool getTemplateFileName(std::wstring& fileName) const;

    // The settings that hold credentials. They are never written in clear
    // (the settings file holds their digests), never copied into projects and
    // never logged.
    static const std::vector<SecretSetting>& secretSettings();
    // The one-way digest of a code (deterministic and deliberately slow); an
    // empty code stays empty, a digest is returned as it is.
    static std::wstring secretDigest(const std::wstring& code);
    // True when `text` is a digest made by secretDigest rather than a code in clear.
    static bool isSecretDigest(const std::wstring& text);
    // True when a stored or just typed code (a digest or a code in clear)
    // matches the digest of an accepted code; an empty code never matches.
    static bool secretMatches(const std::wstring& storedOrTyped, const std::wstring& acceptedDigest);

    // All values; read and written in place by the rest of the application
    // through ci::get_param / ci::set_param (group first, then setting).
    ci::ParameterMap m_parameters;
    // Stored with the settings and written back as loaded; never interpreted.
    SettingsRecord m_record;

private:
    // Fills missing groups and settings with the table's defaults and gives
    // text settings read back as UTF-8 their wide type again.
    void completeFromTable();
    // Replaces every secret held in clear by its digest.
    void digestSecrets();

    // Guards the building of both tables and the completion of loaded maps
    // from the descriptor table.
    static std::mutex& tableMutex();
    // The descriptor table, built first when empty; call with the lock held.
    static std::vector<ci::ParameterMap>& tableLocked();

    // The table and the anti-aliasing rows: built under the lock on first use;
    // rebuilt (initDescriptors) and edited (updateFSAA) on the GUI thread only.
    static std::vector<ci::ParameterMap> m_parameterDescriptors;
    static std::vector<FSAASample> m_fsaaSamples;
};

} // namespace Veltrin

BOOST_CLASS_VERSION(Veltrin::Settings, 1)
