#pragma once

// The update check: the program never updates itself; it starts the maker's
// separate updater, installed beside its resources, once the updater's digest
// matches the one the update service publishes for it. What the updater talks
// to and the accepted beta access codes are configuration of the
// installation ("updates.ini" in the resource folder), not user settings.

#include "StartUpMessages.h"

#include "parameter/ParameterMap.h"

#include <wx/string.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace TorviKastelworksWidgets
{

// The installation's update configuration, a toolkit file-configuration text:
//   service=https://host/path      address of the update service
//   product_code=...               first argument of the updater
//   distributor=...                fifth argument of the updater
//   beta_code_digests=d1,d2        digests (Veltrin::Settings::secretDigest) of accepted beta codes
// The service publishes "<service>/<updater file name>.sha256": one SHA-256
// digest in hexadecimal.
struct UpdateConfiguration
{
    static const char* const fileName; // "updates.ini"

    std::string serviceAddress;
    std::string productCode;
    std::string distributor;
    std::vector<std::wstring> betaCodeDigests;

    // False with `problem` set when the file is missing or incomplete.
    static bool read(const wxString& file, UpdateConfiguration& configuration, std::string& problem);
};

struct UpdateCheckContext
{
    wxString applicationFolder;
    bool inBuildTree = false;
    wxString executablePath; // the running executable
    std::wstring nameSuffix;
    int build = 831;
    long timeoutMilliseconds = 5000; // for the digest request as a whole
};

struct UpdateCheckOutcome
{
    bool started = false;
    pid_t pid = 0; // of the started updater; reaped in the background
    wxString updater;
    std::vector<std::string> arguments;
};

// Checks the beta code, verifies the updater and starts it without waiting.
// A wrong beta code gives one warning through `messages`; every other failure
// (no configuration, no updater, no or a wrong digest) starts nothing and
// writes one error-log line. The beta code never reaches a log, an argument
// or a message.
UpdateCheckOutcome checkUpdates(const ci::ParameterMap& updates, const UpdateCheckContext& context,
                                const StartUpMessages& messages);

// The SHA-256 of a file in lower-case hexadecimal; empty when it cannot be read.
std::string fileSha256(const wxString& path);

// The digest that `url` answers with (lower-case), or empty with `problem`
// set. Only HTTPS with certificate checks, or plain HTTP to a loopback
// address; no redirects.
std::string fetchPublishedDigest(const std::string& url, long timeoutMilliseconds, std::string& problem);

} // namespace TorviKastelworksWidgets
