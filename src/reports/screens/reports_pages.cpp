// The pages of this area are declared in their headers; this unit gives their library a body.
#include "reports/screens/inventory_home_page.h"
