/*
 * Decides whether the separate updater may run and starts it, as a chain of steps in checkUpdates
 * that ends at the first failure. The configuration is read first, then the beta code is tested,
 * the updater file is chosen, its published digest is fetched and the file's own digest is
 * compared with it. Only a match leads on to the spawn. The helpers report failure by false or an
 * empty string with a text in `problem`, which checkUpdates puts into its log line. The outcome
 * returned early has `started` still false.
 */
#include "UpdateCheck.h"

#include "ApplicationVersion.h"
#include "Settings.h"

#include "ProcessLog.h"
#include "Translation.h"
#include "parameter/Parameters.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program; the updater inherits the environment through it.
extern char** environ;

namespace TorviKastelworksWidgets
{

const char* const UpdateConfiguration::fileName = "updates.ini";

namespace
{

// SHA-256 gives 32 bytes, written as two hexadecimal digits each.
constexpr std::size_t sha256HexLength = 64;
// Bounds what a service can make the program hold in memory; a digest with some white space around
// it fits easily.
constexpr std::size_t maxAnswerBytes = 1024;

// Searches from both ends: for " ab\n" `first` is at index 1 and `last` at 3, which gives "ab". In
// a blank or empty text `first` reaches the end and `last` the beginning, so the comparison yields
// an empty string.
std::string trimmed(const std::string& text)
{
    // The character functions are undefined for negative values, hence unsigned char here and in
    // the helpers below.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    const auto first = std::find_if(text.begin(), text.end(), notSpace);
    const auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

// Expects trimmed text, since a trailing newline would already make the length 65.
bool isSha256Hex(const std::string& text)
{
    return text.size() == sha256HexLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The first caller runs the global set-up, and others arriving meanwhile wait until it is done. It
// has to precede the creation of a request handle.
void ensureCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isLoopbackHost(const std::string& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

// True for https, and for http to a loopback address.
bool allowedAddress(const std::string& url, std::string& problem)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    // With no flags set, the parser refuses an address that lacks a scheme instead of guessing
    // one.
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    {
        problem = "the update-service address is not a valid URL";
        return false;
    }
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(parts.get(), CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(parts.get(), CURLUPART_HOST, &host, 0);
    // Copied before the library's strings are freed below. A part that could not be read becomes
    // empty and fails the test that follows.
    const std::string schemeText = scheme ? lower(scheme) : std::string();
    const std::string hostText = host ? lower(host) : std::string();
    curl_free(scheme);
    curl_free(host);
    if (schemeText == "https" || (schemeText == "http" && isLoopbackHost(hostText)))
        return true;
    problem = "the update-service address must use https";
    return false;
}

// The library may deliver the body in several pieces, so the limit applies to the running total:
// with 1000 bytes held, 24 more are taken and 25 are refused. The data has no terminating zero,
// hence the append by length.
std::size_t collectAnswer(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* answer = static_cast<std::string*>(user);
    const std::size_t bytes = size * count;
    if (answer->size() + bytes > maxAnswerBytes)
        return 0; // ends the transfer with an error
    answer->append(data, bytes);
    return bytes;
}

// The pointers lead into the caller's strings, so `arguments` must stay alive and unchanged while
// the result is in use. The null pointer at the end marks the end of the list for the spawn call.
std::vector<char*> argumentVector(std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

} // namespace

// The fields are filled before they are tested, so `configuration` may be partly set when the
// result is false. The beta digests are optional.
bool UpdateConfiguration::read(const wxString& file, UpdateConfiguration& configuration, std::string& problem)
{
    if (!wxFileName::FileExists(file))
    {
        problem = "the installation has no update configuration (" + file.utf8_string() + ")";
        return false;
    }
    wxFileConfig config(wxEmptyString, wxEmptyString, file, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    configuration.serviceAddress = config.Read("service", wxString()).Trim().Trim(false).utf8_string();
    configuration.productCode = config.Read("product_code", wxString()).Trim().Trim(false).utf8_string();
    configuration.distributor = config.Read("distributor", wxString()).Trim().Trim(false).utf8_string();
    configuration.betaCodeDigests.clear();
    // This mode never returns empty tokens: "d1, d2" gives two digests, and a missing entry gives
    // none, so that no beta code is accepted.
    wxStringTokenizer digests(config.Read("beta_code_digests", wxString()), ", \t", wxTOKEN_STRTOK);
    while (digests.HasMoreTokens())
        configuration.betaCodeDigests.push_back(digests.GetNextToken().ToStdWstring());
    if (configuration.serviceAddress.empty() || configuration.productCode.empty() ||
        configuration.distributor.empty())
    {
        problem = "the update configuration " + file.utf8_string() +
                  " lacks \"service\", \"product_code\" or \"distributor\"";
        return false;
    }
    return true;
}

// An empty file still has a digest of 64 digits, so an empty result always means a failure.
std::string fileSha256(const wxString& path)
{
    std::ifstream in(std::filesystem::u8path(path.utf8_string()), std::ios::binary);
    if (!in)
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return {};
    char buffer[65536];
    // The last, short read fails but leaves a count above zero, which keeps the loop going for it.
    // A file of 70000 bytes is hashed as 65536 and then 4464 bytes; the next read gets nothing and
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        if (EVP_DigestUpdate(context.get(), buffer, static_cast<std::size_t>(in.gcount())) != 1)
            return {};
    // Tells a read error from the normal end of the file, so that the digest of a partial read is
    // not returned.
    if (in.bad())
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        // The high half of the byte comes first, so 0xa3 becomes "a3".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xf];
    }
    return text;
}

std::string fetchPublishedDigest(const std::string& url, long timeoutMilliseconds, std::string& problem)
{
    if (!allowedAddress(url, problem))
        return {};
    ensureCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
    {
        problem = "the network library could not start a request";
        return {};
    }
    std::string answer;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps the library from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, timeoutMilliseconds);
    // Turns HTTP statuses from 400 up into errors, so an error page is not taken for an answer.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &collectAnswer);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
    if (url.rfind("http://", 0) == 0)
        curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*"); // loopback only
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK)
    {
        problem = std::string("the update service did not answer: ") + curl_easy_strerror(result);
        return {};
    }
    // Allows for a newline after the digest; a file name or a second digest beside it is refused.
    const std::string digest = trimmed(answer);
    if (!isSha256Hex(digest))
    {
        problem = "the update service's answer is not one SHA-256 digest";
        return {};
    }
    return lower(digest);
}

UpdateCheckOutcome checkUpdates(const ci::ParameterMap& updates, const UpdateCheckContext& context,
                                const StartUpMessages& messages)
{
    UpdateCheckOutcome outcome;
    UpdateConfiguration configuration;
    std::string problem;
    if (!UpdateConfiguration::read(context.applicationFolder + "/" + UpdateConfiguration::fileName,
                                   configuration, problem))
    {
        errorLog() << "Update check skipped: " << problem << "." << std::endl;
        return outcome;
    }

    bool betas = false;
    ci::get_param("enable_betas", updates, betas);
    if (betas)
    {
        std::wstring code;
        ci::get_param("betas_password", updates, code);
        const bool accepted =
            std::any_of(configuration.betaCodeDigests.begin(), configuration.betaCodeDigests.end(),
                        [&code](const std::wstring& digest) { return Veltrin::Settings::secretMatches(code, digest); });
        // A wrong code does not end the check: it goes on with betas off, and the updater is told
        // "off".
        if (!accepted)
        {
            messages.report(ci::Translation::getTranslation("You've not set the correct password to download beta "
                                                            "updates. Please go to Settings->Updates menu to fix "
                                                            "the problem."),
                            ci::Translation::getTranslation("Warning"));
            betas = false;
        }
    }

    const wxFileName executable(context.executablePath);
    const wxString executableName = executable.GetName();
    const wxString folder =
        context.inBuildTree ? executable.GetPath(wxPATH_GET_VOLUME) : context.applicationFolder;
    const wxString replacement = folder + "/NewTorviUpdater";
    const bool isReplacement = wxFileName::Exists(replacement);
    const wxString updater = isReplacement ? replacement : folder + "/TorviUpdater";
    // The name is part of the digest's address, so the replacement and the regular updater are
    // each compared with a digest of their own.
    const wxString updaterName = wxFileName(updater).GetFullName();
    if (!wxFileName::FileExists(updater))
    {
        errorLog() << "Update check: no updater is installed (" << updater.utf8_string()
                       << "); the program does not update itself." << std::endl;
        return outcome;
    }

    std::string address = configuration.serviceAddress;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    const std::string published =
        fetchPublishedDigest(address + "/" + updaterName.utf8_string() + ".sha256", context.timeoutMilliseconds,
                             problem);
    if (published.empty())
    {
        errorLog() << "Update check: the updater was not started, " << problem << "." << std::endl;
        return outcome;
    }
    const std::string actual = fileSha256(updater);
    // Both sides are in lower case. A file that could not be read gives an empty digest, which
    // never equals `published`, known to be filled here.
    if (actual != published)
    {
        errorLog() << "Update check: the updater " << updater.utf8_string()
                       << " does not match the digest the update service publishes; it was not started."
                       << std::endl;
        return outcome;
    }

    const std::string updaterPath = updater.utf8_string();
    // The replacement gets its execute permission only after its digest has matched.
    if (isReplacement && ::chmod(updaterPath.c_str(), 0755) != 0)
    {
        errorLog() << "Update check: " << updaterPath << " could not be made executable." << std::endl;
        return outcome;
    }

    outcome.updater = updater;
    // The first entry is the program's own path by convention, so the product code is the
    // updater's first real argument. Arguments are found by position, hence the word "null" for an
    // empty suffix.
    outcome.arguments = {updaterPath,
                         configuration.productCode,
                         context.nameSuffix.empty() ? std::string("null") : wxString(context.nameSuffix).utf8_string(),
                         "0",
                         executableName.utf8_string(),
                         configuration.distributor,
                         std::to_string(context.build),
                         betas ? "on" : "off"};
    // A copy, because the spawn call takes writable character pointers; it must live until that
    // call returns.
    std::vector<std::string> arguments = outcome.arguments;
    std::vector<char*> argv = argumentVector(arguments);
    pid_t pid = 0;
    // The call returns its error number directly, and the full path means that no search path is
    // used.
    const int error = ::posix_spawn(&pid, updaterPath.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
    {
        errorLog() << "Update check: the updater " << updaterPath << " could not be started." << std::endl;
        return outcome;
    }
    outcome.started = true;
    outcome.pid = pid;
    // Nobody waits for the updater; this only keeps it from lingering as a zombie.
    std::thread([pid] {
        // The thread outlives this function, so it holds its own copy of the pid. A wait
        // interrupted by a signal is repeated.
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
    }).detach();
    return outcome;
}

} // namespace TorviKastelworksWidgets
