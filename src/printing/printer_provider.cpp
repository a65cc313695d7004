#include "printing/printer_provider.h"
