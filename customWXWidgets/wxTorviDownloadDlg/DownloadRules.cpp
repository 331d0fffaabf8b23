#include "wxTorviDownloadDlg/DownloadRules.h"

#include <algorithm>

namespace TorviKastelworksWidgets
{

std::int64_t downloadProgressValue(std::uint64_t receivedBytes, int announcedSize)
{
    const float received = static_cast<float>(receivedBytes);
    if (announcedSize >= 1)
    {
        const float tenthsOfPercent = received / static_cast<float>(announcedSize) * 1000.0f;
        return std::min<std::int64_t>(static_cast<std::int64_t>(tenthsOfPercent), 1000);
    }
    return static_cast<std::int64_t>(received / 1024.0f / 1024.0f * 10.0f);
}

wxString downloadProgressText(const wxString& fileName, std::int64_t value, bool sizeAnnounced,
                              const wxString& pleaseWait)
{
    const double figure = static_cast<double>(value) / 10.0;
    const wxString amount = sizeAnnounced ? wxString::Format(" %.1f%% ", std::min(figure, 100.0))
                                          : wxString::Format(" %.1fMB ", figure);
    return fileName + amount + pleaseWait;
}

const char* downloadQueueRefusal(bool connected, bool downloading, std::size_t pathCount,
                                 std::size_t streamCount)
{
    if (!connected)
        return "Download: not connected";
    if (downloading)
        return "Download: already downloading";
    if (pathCount != streamCount)
        return "Download: paths and outputs streams must have the same size";
    return nullptr;
}

} // namespace TorviKastelworksWidgets
