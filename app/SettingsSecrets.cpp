// Credentials among the settings: which settings hold them, and their one-way
// digest. A digest is PBKDF2-HMAC-SHA256 of the code's UTF-8 bytes with a
// fixed salt, so that one code always gives one digest: the settings file and
// the configured accepted codes can both hold digests and still be compared.
// It is written as text with a marker prefix, so a stored digest is told from
// a code the user has just typed, and stays a "string" value in the files.

#include "Settings.h"

#include "StringUtils.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace Veltrin
{

namespace
{

constexpr wchar_t digestMarker[] = L"$pbkdf2-sha256$600000$";
constexpr int digestIterations = 600000;
constexpr std::size_t digestBytes = 32;
constexpr char digestSalt[] = "Veltrin application settings secret";

bool isLowerHex(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f');
}

} // namespace

const std::vector<Settings::SecretSetting>& Settings::secretSettings()
{
    static const std::vector<SecretSetting> secrets = {{"updates", "betas_password"}};
    return secrets;
}

bool Settings::isSecretDigest(const std::wstring& text)
{
    const std::wstring marker(digestMarker);
    if (text.size() != marker.size() + 2 * digestBytes || text.compare(0, marker.size(), marker) != 0)
        return false;
    for (std::size_t i = marker.size(); i < text.size(); ++i)
        if (!isLowerHex(text[i]))
            return false;
    return true;
}

std::wstring Settings::secretDigest(const std::wstring& code)
{
    if (code.empty() || isSecretDigest(code))
        return code;

    std::string utf8;
    ci::stdString_to_UTF8(code, utf8);
    std::array<unsigned char, digestBytes> key{};
    if (PKCS5_PBKDF2_HMAC(utf8.data(), static_cast<int>(utf8.size()),
                          reinterpret_cast<const unsigned char*>(digestSalt), sizeof(digestSalt) - 1,
                          digestIterations, EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1)
    {
        OPENSSL_cleanse(utf8.data(), utf8.size());
        throw std::runtime_error("The digest of a settings secret could not be computed.");
    }
    OPENSSL_cleanse(utf8.data(), utf8.size());

    static const wchar_t hex[] = L"0123456789abcdef";
    std::wstring digest(digestMarker);
    for (const unsigned char byte : key)
    {
        digest += hex[byte >> 4];
        digest += hex[byte & 0xf];
    }
    OPENSSL_cleanse(key.data(), key.size());
    return digest;
}

bool Settings::secretMatches(const std::wstring& storedOrTyped, const std::wstring& acceptedDigest)
{
    if (storedOrTyped.empty() || acceptedDigest.empty())
        return false;
    const std::wstring given = secretDigest(storedOrTyped);
    const std::wstring accepted = secretDigest(acceptedDigest);
    return given.size() == accepted.size() &&
           CRYPTO_memcmp(given.data(), accepted.data(), given.size() * sizeof(wchar_t)) == 0;
}

} // namespace Veltrin
