#include "reports/reports_provider.h"
