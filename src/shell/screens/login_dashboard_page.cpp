#include "shell/screens/login_dashboard_page.h"
