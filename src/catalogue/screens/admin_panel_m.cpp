#include "catalogue/screens/admin_panel_m.h"
