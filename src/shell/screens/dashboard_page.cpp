#include "shell/screens/dashboard_page.h"
