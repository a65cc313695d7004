#include "shell/screens/admin_dashboard_page.h"
