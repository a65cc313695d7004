// The pages of this area are declared in their headers; this unit gives their library a body.
#include "tables/screens/tables.h"
