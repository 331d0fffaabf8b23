#pragma once

// The download dialog's rules, apart from its window: what the progress line
// shows for the bytes received so far, and which queue requests it refuses.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace TorviKastelworksWidgets
{

// The figure behind the progress line, in single precision truncated toward
// zero: with a size announced (at least 1 byte), tenths of a per cent of it,
// held at 1000 when more bytes arrive than announced; otherwise tenths of a
// megabyte. The line changes only when this value does.
std::int64_t downloadProgressValue(std::uint64_t receivedBytes, int announcedSize);

// The progress line: the file's name, the figure (" 12.5% " or " 1.5MB ") and
// `pleaseWait`, the translated "downloaded. Please wait...".
wxString downloadProgressText(const wxString& fileName, std::int64_t value, bool sizeAnnounced,
                              const wxString& pleaseWait);

// The English text (a translation key) of the message refusing a queue
// request, or null when the request is accepted.
const char* downloadQueueRefusal(bool connected, bool downloading, std::size_t pathCount,
                                 std::size_t streamCount);

} // namespace TorviKastelworksWidgets
