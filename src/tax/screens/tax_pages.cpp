// The pages of this area are declared in their headers; this unit gives their library a body.
#include "tax/screens/tax_home_page.h"
