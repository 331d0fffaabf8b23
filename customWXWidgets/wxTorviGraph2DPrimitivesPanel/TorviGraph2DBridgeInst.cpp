#include "TorviGraph2DBridge.h"

namespace TorviKastelworksWidgets
{

template class TorviGraph2DBridge<double>;

} // namespace TorviKastelworksWidgets
