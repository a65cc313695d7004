#include "printing/printer_provider.h"

#include "foundation/app_pref.h"

namespace kv {

void PrinterProvider::loadSavedPrinters() {
    m_savedPrinterList = AppPref::getPrinterList();
    emit changed();
}

} // namespace kv
