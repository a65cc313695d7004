#include "staff/admin_provider.h"
